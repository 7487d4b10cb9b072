# The browser build (emcmake cmake ... -DZEMBRAK_WEB_DEPS=build/web-deps/prefix):
# the same engine, game and scene layers, the window's drawing and input, and
# the web platform layer of app/web in place of the desktop's main loop,
# command line, screenshots and music thread. ./web drives it.
set(ZEMBRAK_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/web-setup installed SDL2, SDL2_ttf and FreeType built for the browser")
set(ZEMBRAK_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH "The UI font, packed with the page")
foreach(lib SDL2 SDL2_ttf freetype)
  if(NOT EXISTS "${ZEMBRAK_WEB_DEPS}/lib/lib${lib}.a")
    message(FATAL_ERROR "lib${lib}.a is not in ${ZEMBRAK_WEB_DEPS}/lib: run scripts/web-setup first")
  endif()
endforeach()

# Only the header-only libraries are taken from the machine, through a folder
# of their own: the rest of /usr/include is not for the browser.
set(web_include "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${web_include}")
foreach(dir glm nlohmann spdlog fmt)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/bootstrap")
  endif()
  if(NOT EXISTS "${web_include}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${web_include}/${dir}" SYMBOLIC)
  endif()
endforeach()

add_library(zembrak_web_base INTERFACE)
# The coroutine header stands in for <coroutine>; spdlog and fmt are used header-only.
target_include_directories(zembrak_web_base INTERFACE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/app/web/compat")
target_include_directories(zembrak_web_base SYSTEM INTERFACE "${web_include}" "${ZEMBRAK_WEB_DEPS}/include/SDL2")
target_compile_definitions(zembrak_web_base INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL FMT_HEADER_ONLY
                                                      SPDLOG_FMT_EXTERNAL)
# The game reports bad scene data with exceptions.
target_compile_options(zembrak_web_base INTERFACE -fexceptions -sUSE_SDL=0)
target_link_options(zembrak_web_base INTERFACE -fexceptions)

# clang 14 says less than g++ about some of these and more about others:
# its coroutine lookup in std::experimental is the one it warns of.
set(web_warnings ${ZEMBRAK_WARNINGS} -Wno-deprecated-experimental-coroutine -Wno-unknown-warning-option)

function(zembrak_web_layer name)
  set(sources)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC zembrak_web_base)
  target_compile_options(${name} PRIVATE ${web_warnings})
endfunction()

zembrak_web_layer(zembrak_engine engine)
zembrak_web_layer(zembrak_game game)
target_link_libraries(zembrak_game PUBLIC zembrak_engine)
zembrak_web_layer(zembrak_scene scene)
target_link_libraries(zembrak_scene PUBLIC zembrak_game)
target_compile_definitions(zembrak_scene PUBLIC ZEMBRAK_DATA_DIR="/assets")

# The window's drawing and input as on the desktop; not the desktop's main
# loop, command line, headless runner and its viewer pictures, script driver, autopilot, screenshots
# (SDL2_image) or music thread, nor the icon files.
file(GLOB_RECURSE app_web_sources CONFIGURE_DEPENDS app/*.cpp)
list(FILTER app_web_sources EXCLUDE REGEX ".*/app/web/.*")
list(FILTER app_web_sources EXCLUDE REGEX
     ".*/app/(main|App|DataPaths|IconFiles|WindowRunner|HeadlessRunner|HeadlessWatch|ScriptDriver|Autopilot|render/FrameShots|render/Offscreen|render/PngFile|audio/MusicPlayer)\\.cpp$")
file(GLOB web_sources CONFIGURE_DEPENDS app/web/*.cpp)
add_executable(zembrak ${app_web_sources} ${web_sources})
# EM_ASM's JavaScript names its arguments $0, $1...
target_compile_options(zembrak PRIVATE ${web_warnings} -Wno-dollar-in-identifier-extension
                       -Wno-gnu-zero-variadic-macro-arguments)
target_link_libraries(zembrak PRIVATE zembrak_scene
                      "${ZEMBRAK_WEB_DEPS}/lib/libSDL2_ttf.a" "${ZEMBRAK_WEB_DEPS}/lib/libfreetype.a"
                      "${ZEMBRAK_WEB_DEPS}/lib/libSDL2.a")
target_link_options(zembrak PRIVATE
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sMAX_WEBGL_VERSION=2
    -sEXPORTED_FUNCTIONS=_main,_zk_web_state,_zk_web_frame_costs,_zk_web_rect,_zk_web_joystick,_zk_web_pellets,_zk_web_page_hide,_zk_web_data_loaded,_zk_web_field_at,_zk_web_edit_text,_zk_web_edit_end,_zk_web_last_cost,_zk_web_layout,_zk_web_safe_area,_zk_web_open_replay,_zk_web_open_refused,_zk_web_viewer,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    # The canvas's pixel ratio is the page's pick (a budget for dense screens).
    "--js-library=${CMAKE_SOURCE_DIR}/app/web/pixel-ratio.js"
    # SDL's sound resumes the page's audio through this helper ($ names do not survive a shell).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/web/library-funcs.json"
    "--preload-file=${CMAKE_SOURCE_DIR}/data/scene.json@/assets/scene.json"
    "--preload-file=${ZEMBRAK_FONT}@${ZEMBRAK_FONT}")
# The page's folder holds only what is served: index.html, zembrak.js, .wasm, .data, sw.js, the manifest, icons/.
set(ZEMBRAK_WEB_OUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is written")
set_target_properties(zembrak PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${ZEMBRAK_WEB_OUT}")
set_property(TARGET zembrak APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/data/scene.json"
                                                        "${CMAKE_SOURCE_DIR}/app/web/pixel-ratio.js")

# The page itself is written by hand (this emscripten has no HTML minifier);
# its sizes, icons, manifest and offline worker are stamped after each link.
file(GLOB web_icons CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/icons/zembrak-*.png" "${CMAKE_SOURCE_DIR}/data/icons/favicon.ico")
add_custom_command(
  OUTPUT "${ZEMBRAK_WEB_OUT}/index.html" "${ZEMBRAK_WEB_OUT}/sw.js" "${ZEMBRAK_WEB_OUT}/manifest.webmanifest"
  COMMAND "${CMAKE_COMMAND}" "-DOUT=${ZEMBRAK_WEB_OUT}" "-DSRC=${CMAKE_SOURCE_DIR}/app/web"
          "-DICONS=${CMAKE_SOURCE_DIR}/data/icons" -P "${CMAKE_SOURCE_DIR}/app/web/stamp.cmake"
  DEPENDS zembrak "${CMAKE_SOURCE_DIR}/app/web/index.html" "${CMAKE_SOURCE_DIR}/app/web/sw.js"
          "${CMAKE_SOURCE_DIR}/app/web/stamp.cmake" ${web_icons}
  COMMENT "Stamping the page")
add_custom_target(zembrak_page ALL DEPENDS "${ZEMBRAK_WEB_OUT}/index.html")
