# web.cmake: the browser build's program, page and offline files, included by CMakeLists.txt under emcmake.
#
# `cmake --install` puts exactly what is served into the prefix: the page,
# its script and WebAssembly, the packed pictures and sounds, the web app
# manifest with its icons and the service worker.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib

set(ORBITRAX_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
file(GLOB ORBITRAX_WEB_ASSETS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/bitmaps/* ${CMAKE_SOURCE_DIR}/sounds/*)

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
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/bitmaps@/bitmaps"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/sounds@/sounds")
set_property(TARGET orbitrax APPEND PROPERTY LINK_DEPENDS
  ${ORBITRAX_WEB_DIR}/orbitrax-sdl.js ${ORBITRAX_WEB_DIR}/orbitrax-frames.js ${ORBITRAX_WEB_ASSETS})

# The service worker's cache is named after the served files' contents, so
# that any change to them replaces the cache on the next visit.
set(ORBITRAX_WEB_SERVED_FILES
  ${CMAKE_BINARY_DIR}/orbitrax.js ${CMAKE_BINARY_DIR}/orbitrax.wasm
  ${CMAKE_BINARY_DIR}/orbitrax.data
  ${ORBITRAX_WEB_DIR}/index.html ${ORBITRAX_WEB_DIR}/orbitrax-loader.js
  ${ORBITRAX_WEB_DIR}/orbitrax.webmanifest)
# A list passes through the command line with another separator.
string(REPLACE ";" "|" ORBITRAX_WEB_SERVED_LIST "${ORBITRAX_WEB_SERVED_FILES}")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${ORBITRAX_WEB_DIR}/sw.js.in
          -DOUTPUT=${CMAKE_BINARY_DIR}/sw.js
          "-DFILES=${ORBITRAX_WEB_SERVED_LIST}"
          -P ${CMAKE_SOURCE_DIR}/cmake/web-service-worker.cmake
  DEPENDS orbitrax ${ORBITRAX_WEB_DIR}/sw.js.in ${ORBITRAX_WEB_DIR}/index.html
          ${ORBITRAX_WEB_DIR}/orbitrax-loader.js
          ${ORBITRAX_WEB_DIR}/orbitrax.webmanifest ${CMAKE_SOURCE_DIR}/cmake/web-service-worker.cmake
  COMMENT "Versioning the service worker" VERBATIM)
add_custom_target(orbitrax_service_worker ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js)

install(FILES
  ${CMAKE_BINARY_DIR}/orbitrax.js ${CMAKE_BINARY_DIR}/orbitrax.wasm
  ${CMAKE_BINARY_DIR}/orbitrax.data ${CMAKE_BINARY_DIR}/sw.js
  ${ORBITRAX_WEB_DIR}/index.html ${ORBITRAX_WEB_DIR}/orbitrax-loader.js
  ${ORBITRAX_WEB_DIR}/orbitrax.webmanifest
  DESTINATION .)
foreach(size 64 128 192)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/orbitrax.png
    DESTINATION icons RENAME orbitrax-${size}.png)
endforeach()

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
