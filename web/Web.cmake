# The web page: the game's libraries, the desktop front end's renderer and SDL glue (SDL runs on
# the page's canvas) and web/'s main loop, save storage and fetch client, linked by Emscripten
# into FERNHOLLOW_WEB_PAGE_DIR: index.html, fernhollow.js, fernhollow.wasm and fernhollow.data
# (the font files, the levels' navigation meshes, the UI's font atlases and the landscape's
# pictures), then the files of page_files below. One
# configuration, -O2, no extra passes: the build stays quick on CI.
set(FERNHOLLOW_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page's files go")

fh_folder_library(web USES app EXCLUDE NavMeshMaker.cpp)
fh_folder_scope(fernhollow web)

# The page's data made ahead, so the page does not make them in its frames: the levels'
# navigation meshes, which a hunt's first frame would build (made by the page's own code under
# Node, web/NavMeshMaker.cpp: a mesh's key is its input bit for bit, which the host's sin and cos
# round otherwise), and the UI's font atlases and the landscape's pictures, which the start would
# make (by the game built for this machine, FERNHOLLOW_HOST_GAME, its `page-data`; scripts/build.sh
# builds it, and it also draws the icons after the link).
set(FERNHOLLOW_HOST_GAME "" CACHE FILEPATH "The fernhollow executable built for this machine, which makes the page's font atlases, pictures and icons")
if(NOT FERNHOLLOW_HOST_GAME)
  message(FATAL_ERROR "FERNHOLLOW_HOST_GAME must name a fernhollow built for this machine (scripts/build.sh web sets it)")
endif()
find_program(FH_NODE node REQUIRED)
add_executable(fernhollow-navmeshes web/NavMeshMaker.cpp)
fh_folder_scope(fernhollow-navmeshes web)
target_link_libraries(fernhollow-navmeshes PRIVATE fh_scenes fh_warnings)
# Compiled at once (Node's fetch cannot read a file path, which the streaming compile would ask of it).
target_link_options(fernhollow-navmeshes PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
  -sWASM_ASYNC_COMPILATION=0)
set_target_properties(fernhollow-navmeshes PROPERTIES SUFFIX ".js")
set(navmeshes "${CMAKE_BINARY_DIR}/navmesh")
set(made_ahead_dir "${CMAKE_BINARY_DIR}/made-ahead")
set(made_ahead "${CMAKE_BINARY_DIR}/made-ahead.stamp")
add_custom_command(OUTPUT "${made_ahead}"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${navmeshes}" "${made_ahead_dir}"
  COMMAND "${FH_NODE}" "$<TARGET_FILE:fernhollow-navmeshes>" "${navmeshes}"
  COMMAND "${FERNHOLLOW_HOST_GAME}" page-data --out "${made_ahead_dir}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${made_ahead}"
  DEPENDS fernhollow-navmeshes "${FERNHOLLOW_HOST_GAME}"
  COMMENT "The page's navigation meshes, font atlases and landscape pictures, for its data"
  VERBATIM)
add_custom_target(page_made_ahead DEPENDS "${made_ahead}")
add_dependencies(fernhollow page_made_ahead)

set(fonts /usr/share/fonts/truetype/dejavu)
set(icons /usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf)
target_link_libraries(fernhollow PRIVATE fh_web)
target_compile_definitions(fernhollow PRIVATE FERNHOLLOW_HAS_WEB=1)
target_link_options(fernhollow PRIVATE -sDISABLE_EXCEPTION_CATCHING=0
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_fh_page_hidden,_fh_focus_lost,_fh_text_field_at,_fh_text_field_set,_fh_text_field_done,_fh_save_copy_problem,_fh_test_state,_fh_test_store,_fh_test_target,_fh_test_time_frames,_fh_test_timed_frames -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/save-storage.js"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/sdl-support.js"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/audio-unlock.js"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
  "SHELL:--preload-file ${icons}@${icons}"
  "SHELL:--preload-file ${navmeshes}@/navmesh"
  "SHELL:--preload-file ${made_ahead_dir}@/made-ahead")
set_target_properties(fernhollow PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${FERNHOLLOW_WEB_PAGE_DIR}"
  LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/save-storage.js;${PROJECT_SOURCE_DIR}/web/sdl-support.js;${PROJECT_SOURCE_DIR}/web/audio-unlock.js;${made_ahead}")

# After the link: the icons, drawn by the host game's `page-icons`, then web/finish-page.mjs
# (index.html, the page's scripts and manifest, sw.js with every file's content hash, the .br and
# .gz copies).
set(page_sources index.html page-start.js page-play.js manifest.webmanifest service-worker.js finish-page.mjs)
list(TRANSFORM page_sources PREPEND "${PROJECT_SOURCE_DIR}/web/")
add_custom_target(page_files ALL
  COMMAND "${FERNHOLLOW_HOST_GAME}" page-icons --out "${FERNHOLLOW_WEB_PAGE_DIR}"
  COMMAND "${FH_NODE}" "${PROJECT_SOURCE_DIR}/web/finish-page.mjs" "${PROJECT_SOURCE_DIR}/web" "${FERNHOLLOW_WEB_PAGE_DIR}"
  DEPENDS fernhollow ${page_sources}
  COMMENT "The page's icons, worker and compressed copies"
  VERBATIM)
