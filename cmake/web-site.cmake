# web-site.cmake: finishes the installed site: file manifest, service worker, compressed copies.
#
# cmake -DSITE=DIR -DTEMPLATE=web/sw.js.in -P web-site.cmake
#
# Run by `cmake --install` after every other file is in place, and by the
# browser test on a changed copy of a site. The manifest, orbitrax-files.json,
# lists each file that is served (sorted, with its size and SHA-256); the
# service worker carries the same list and is named after its hash, so that a
# change to any file is a new version, and nothing else is. Every file but the
# pictures that are compressed already gets a .gz and a .br copy beside it for
# servers that send them.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
cmake_minimum_required(VERSION 3.18)
foreach(variable SITE TEMPLATE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "web-site.cmake needs -D${variable}=...")
  endif()
endforeach()
get_filename_component(SITE ${SITE} ABSOLUTE)
set(manifest_name orbitrax-files.json)

# Copies from an earlier run are not served files.
file(GLOB_RECURSE old_copies ${SITE}/*.gz ${SITE}/*.br)
if(old_copies)
  file(REMOVE ${old_copies})
endif()
file(GLOB_RECURSE served RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM served sw.js ${manifest_name})
list(SORT served)
if(NOT "index.html" IN_LIST served)
  message(FATAL_ERROR "${SITE} holds no index.html")
endif()

set(entries "")
foreach(name IN LISTS served)
  # Names go into JSON and JavaScript as they are.
  if(NOT name MATCHES "^[A-Za-z0-9._/-]+$")
    message(FATAL_ERROR "${SITE}/${name}: a served file's name holds only letters, digits and ._/-")
  endif()
  file(SIZE ${SITE}/${name} size)
  file(SHA256 ${SITE}/${name} hash)
  list(APPEND entries "{\"name\": \"${name}\", \"size\": ${size}, \"sha256\": \"${hash}\"}")
endforeach()
list(JOIN entries ",\n  " ORBITRAX_WEB_FILES)
set(ORBITRAX_WEB_FILES "[\n  ${ORBITRAX_WEB_FILES}\n]\n")
string(SHA256 version "${ORBITRAX_WEB_FILES}")
string(SUBSTRING ${version} 0 16 ORBITRAX_WEB_VERSION)
file(WRITE ${SITE}/${manifest_name} "${ORBITRAX_WEB_FILES}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)

find_program(ORBITRAX_GZIP gzip REQUIRED)
find_program(ORBITRAX_BROTLI brotli)
if(NOT ORBITRAX_BROTLI)
  message(WARNING "No brotli (Debian's brotli package): the site gets .gz copies only")
endif()
# A copy is kept where it is smaller (the icons, stored without compression,
# shrink too).
function(compressed_copy name suffix)
  execute_process(COMMAND ${ARGN} ${SITE}/${name}
                  OUTPUT_FILE ${SITE}/${name}.${suffix} COMMAND_ERROR_IS_FATAL ANY)
  file(SIZE ${SITE}/${name} size)
  file(SIZE ${SITE}/${name}.${suffix} copy_size)
  if(NOT copy_size LESS size)
    file(REMOVE ${SITE}/${name}.${suffix})
  endif()
endfunction()
foreach(name IN LISTS served ITEMS sw.js ${manifest_name})
  # gzip -n keeps the file's name and time out of the copy.
  compressed_copy(${name} gz ${ORBITRAX_GZIP} -n -9 -c)
  if(ORBITRAX_BROTLI)
    compressed_copy(${name} br ${ORBITRAX_BROTLI} -q 11 -c)
  endif()
endforeach()
