# The libraries of the web page, under the names cmake/Dependencies.cmake gives the desktop's.
# scripts/build-web-deps.sh builds them into FERNHOLLOW_WEB_DEPS from Debian's source packages
# (SDL2, Recast/Detour, SQLite) and links Debian's header-only libraries (glm,
# nlohmann-json, CLI11, stb, the Khronos GL header) into its include folder. No threads (a page
# without cross-origin isolation has none), no libcurl (the browser's fetch replaces it).
set(FERNHOLLOW_WEB_DEPS "" CACHE PATH "Prefix of the web page's libraries (scripts/build-web-deps.sh)")
if(NOT EXISTS "${FERNHOLLOW_WEB_DEPS}/lib/libSDL2.a" OR NOT EXISTS "${FERNHOLLOW_WEB_DEPS}/lib/libDetour.a")
  message(FATAL_ERROR "FERNHOLLOW_WEB_DEPS does not hold the web libraries; run scripts/build-web-deps.sh")
endif()

# FH_GLES: the shaders' version line for WebGL 2. FH_NO_THREADS: work that would go to a worker
# thread (the navigation mesh's build among it) runs in the frame. FH_NO_CURL: the front end
# supplies the HTTP client.
add_compile_definitions(FH_GLES=1 FH_NO_THREADS=1 FH_NO_CURL=1)
# Its libc++ keeps coroutines under std::experimental (build-web-deps.sh's <coroutine>).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Exceptions are caught (the command line and the file code rely on it).
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
# Clang reports unused constants GCC lets pass; the desktop build (GCC) decides what is an error.
add_compile_options(-Wno-error=unused-const-variable)
set(FH_BACKENDS_EXCLUDE CurlHttpClient.cpp SystemUrlOpener.cpp)

set(web_include "${FERNHOLLOW_WEB_DEPS}/include")
foreach(name glm::glm nlohmann_json::nlohmann_json CLI11::CLI11 Threads::Threads CURL::libcurl)
  add_library(${name} INTERFACE IMPORTED)
endforeach()
target_include_directories(glm::glm SYSTEM INTERFACE ${web_include})
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_include})
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${web_include})
add_library(fh_recast INTERFACE)
target_include_directories(fh_recast SYSTEM INTERFACE "${web_include}/recastnavigation")
target_link_libraries(fh_recast INTERFACE "${FERNHOLLOW_WEB_DEPS}/lib/libDetour.a" "${FERNHOLLOW_WEB_DEPS}/lib/libRecast.a")

# SQLite from its amalgamation, without the threads and the extension loading a page cannot have.
add_library(fh_sqlite STATIC "${FERNHOLLOW_WEB_DEPS}/sqlite/sqlite3.c")
target_include_directories(fh_sqlite SYSTEM PUBLIC "${FERNHOLLOW_WEB_DEPS}/sqlite")
# Exclusive locking: the page is the file's only user, and a WAL journal then needs no shared
# memory (which the browser's file system cannot map).
target_compile_definitions(fh_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_MEMSTATUS=0
                           SQLITE_DEFAULT_LOCKING_MODE=1)
add_library(SQLite::SQLite3 ALIAS fh_sqlite)

add_library(fh_stb INTERFACE)
target_include_directories(fh_stb SYSTEM INTERFACE ${web_include}/stb)
if(FERNHOLLOW_DESKTOP)
  add_library(fh_desktop_deps INTERFACE)
  target_include_directories(fh_desktop_deps SYSTEM INTERFACE ${web_include} ${web_include}/stb ${web_include}/SDL2)
  # OpenAL is Emscripten's own, over the browser's Web Audio.
  target_link_libraries(fh_desktop_deps INTERFACE "${FERNHOLLOW_WEB_DEPS}/lib/libSDL2.a" -lopenal)
endif()

# One lean configuration: -O2 for compiling and linking, no extra optimisation passes.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-O2")
