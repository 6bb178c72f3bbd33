# web.cmake: the browser build's program, page and offline files (included under emcmake).
#
# `cmake --install` puts exactly what is served into the prefix: the page,
# its script and WebAssembly, the packed pictures and sounds, the web app
# manifest with its icons and the service worker.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib

set(ORBITRAX_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
# The pictures and sounds, named one by one in a sorted list: the packed file
# and the list in the script then come out the same in every build. The
# welcome and title pictures for keys and for touch (web/pictures/) are packed
# under browser-pictures/, where the page picks one set.
file(GLOB_RECURSE ORBITRAX_WEB_ASSETS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
  ${CMAKE_SOURCE_DIR}/bitmaps/* ${CMAKE_SOURCE_DIR}/sounds/* ${ORBITRAX_WEB_DIR}/pictures/*)
list(FILTER ORBITRAX_WEB_ASSETS EXCLUDE REGEX "(^|/)\\.")
list(SORT ORBITRAX_WEB_ASSETS)
set(ORBITRAX_WEB_PRELOAD "")
foreach(asset IN LISTS ORBITRAX_WEB_ASSETS)
  string(REGEX REPLACE "^web/pictures/" "browser-pictures/" packed ${asset})
  list(APPEND ORBITRAX_WEB_PRELOAD "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/${asset}@/${packed}")
endforeach()
list(TRANSFORM ORBITRAX_WEB_ASSETS PREPEND ${CMAKE_SOURCE_DIR}/)

# No build machine's folder in what is served.
target_compile_options(orbitrax_core PRIVATE -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
target_compile_options(orbitrax PRIVATE -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)

set_target_properties(orbitrax PROPERTIES SUFFIX ".js")
# ASYNCIFY lets the program's own loops wait for the display's frames
# (web/orbitrax-frames.js), lets the page hold the program while it is hidden
# and gives the page a turn after each picture loaded; stb_image decodes the
# BMP pictures; EXIT_RUNTIME reports the end of the program to the page.
target_link_options(orbitrax PRIVATE
  "SHELL:-sASYNCIFY -sASYNCIFY_STACK_SIZE=65536"
  "SHELL:-sASYNCIFY_IMPORTS=orbitrax_wait_while_hidden,orbitrax_wait_for_frame,SDL_LoadBMP_RW"
  "SHELL:-sSTB_IMAGE=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1"
  # The page's pad and touch controls read their buttons from the controls table.
  "SHELL:-sEXPORTED_FUNCTIONS=_main,_orbitraxControlsJson"
  "SHELL:--js-library ${ORBITRAX_WEB_DIR}/orbitrax-sdl.js"
  "SHELL:--js-library ${ORBITRAX_WEB_DIR}/orbitrax-frames.js"
  ${ORBITRAX_WEB_PRELOAD})
set_property(TARGET orbitrax APPEND PROPERTY LINK_DEPENDS
  ${ORBITRAX_WEB_DIR}/orbitrax-sdl.js ${ORBITRAX_WEB_DIR}/orbitrax-frames.js ${ORBITRAX_WEB_ASSETS})

# The packed file's id is random in the linker's output; it becomes one taken
# from the packed file's contents.
add_custom_command(TARGET orbitrax POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSCRIPT=${CMAKE_BINARY_DIR}/orbitrax.js
          -DDATA=${CMAKE_BINARY_DIR}/orbitrax.data -P ${CMAKE_SOURCE_DIR}/cmake/web-package-id.cmake
  VERBATIM)

install(FILES
  ${CMAKE_BINARY_DIR}/orbitrax.js ${CMAKE_BINARY_DIR}/orbitrax.wasm
  ${CMAKE_BINARY_DIR}/orbitrax.data
  ${ORBITRAX_WEB_DIR}/index.html ${ORBITRAX_WEB_DIR}/orbitrax-loader.js
  ${ORBITRAX_WEB_DIR}/orbitrax.webmanifest
  DESTINATION .)
foreach(size 64 128 192)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/orbitrax.png
    DESTINATION icons RENAME orbitrax-${size}.png)
endforeach()
install(FILES ${ORBITRAX_WEB_DIR}/icons/orbitrax-512.png ${ORBITRAX_WEB_DIR}/icons/orbitrax-maskable-512.png
  DESTINATION icons)

# The licences and the notice of everything the site carries (web/NOTICE.txt).
install(FILES ${ORBITRAX_WEB_DIR}/NOTICE.txt DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSES/Zlib.txt DESTINATION licenses)
install(FILES /usr/share/common-licenses/Apache-2.0 DESTINATION licenses RENAME Apache-2.0.txt)
install(FILES /usr/share/doc/emscripten/copyright
  DESTINATION licenses RENAME emscripten-copyright.txt)
install(FILES ${EMSCRIPTEN_ROOT_PATH}/system/lib/libc/musl/COPYRIGHT
  DESTINATION licenses RENAME musl-COPYRIGHT.txt)

# Last, once every other rule has put its files in place: the manifest of
# the served files, the service worker named after it and the precompressed
# copies.
function(orbitrax_web_finish)
  install(CODE "execute_process(COMMAND \${CMAKE_COMMAND}
    \"-DSITE=\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\" -DTEMPLATE=${ORBITRAX_WEB_DIR}/sw.js.in
    -P ${CMAKE_SOURCE_DIR}/cmake/web-site.cmake COMMAND_ERROR_IS_FATAL ANY)")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL orbitrax_web_finish)

# The cost probe of the browser test (tests/web): the same toolchain, media
# layer and canvas, showing one picture and doing nothing else. Not served.
add_executable(orbitrax_probe EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/web/probe.cpp)
target_link_libraries(orbitrax_probe PRIVATE orbitrax_media)
set_target_properties(orbitrax_probe PROPERTIES SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/probe)
target_link_options(orbitrax_probe PRIVATE
  "SHELL:-sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_IMPORTS=orbitrax_wait_while_hidden"
  "SHELL:-sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1"
  "SHELL:--js-library ${ORBITRAX_WEB_DIR}/orbitrax-sdl.js")
set_property(TARGET orbitrax_probe APPEND PROPERTY LINK_DEPENDS ${ORBITRAX_WEB_DIR}/orbitrax-sdl.js)
# The page is copied whenever it changes, not only when the program relinks.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/probe/index.html
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/probe
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/tests/web/probe.html
          ${CMAKE_BINARY_DIR}/probe/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/probe.html)
add_custom_target(orbitrax_probe_page DEPENDS ${CMAKE_BINARY_DIR}/probe/index.html)
add_dependencies(orbitrax_probe orbitrax_probe_page)
