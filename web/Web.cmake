# The web page: the game's libraries, the desktop front end's renderer and SDL glue (SDL runs on
# the page's canvas) and web/'s main loop, save storage and fetch client, linked by Emscripten
# into FERNHOLLOW_WEB_PAGE_DIR: index.html, fernhollow.js, fernhollow.wasm and fernhollow.data
# (the font files), then the files of page_files below. One configuration, -O2, no extra passes: the build stays quick on CI.
set(FERNHOLLOW_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page's files go")

fh_folder_library(web USES app)
fh_folder_scope(fernhollow web)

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
  "SHELL:--preload-file ${icons}@${icons}")
set_target_properties(fernhollow PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${FERNHOLLOW_WEB_PAGE_DIR}"
  LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/save-storage.js;${PROJECT_SOURCE_DIR}/web/sdl-support.js;${PROJECT_SOURCE_DIR}/web/audio-unlock.js")

# After the link: the icons, drawn by the game's own build for this machine (FERNHOLLOW_HOST_GAME,
# its `page-icons` command; scripts/build.sh builds it), then web/finish-page.mjs (index.html,
# the page's scripts and manifest, sw.js with every file's content hash, the .br and .gz copies).
set(FERNHOLLOW_HOST_GAME "" CACHE FILEPATH "The fernhollow executable built for this machine, which draws the page's icons")
if(NOT FERNHOLLOW_HOST_GAME)
  message(FATAL_ERROR "FERNHOLLOW_HOST_GAME must name a fernhollow built for this machine (scripts/build.sh web sets it)")
endif()
find_program(FH_NODE node REQUIRED)
set(page_sources index.html page-start.js page-play.js manifest.webmanifest service-worker.js finish-page.mjs)
list(TRANSFORM page_sources PREPEND "${PROJECT_SOURCE_DIR}/web/")
add_custom_target(page_files ALL
  COMMAND "${FERNHOLLOW_HOST_GAME}" page-icons --out "${FERNHOLLOW_WEB_PAGE_DIR}"
  COMMAND "${FH_NODE}" "${PROJECT_SOURCE_DIR}/web/finish-page.mjs" "${PROJECT_SOURCE_DIR}/web" "${FERNHOLLOW_WEB_PAGE_DIR}"
  DEPENDS fernhollow ${page_sources}
  COMMENT "The page's icons, worker and compressed copies"
  VERBATIM)
