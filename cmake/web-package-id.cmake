# web-package-id.cmake: the packed pictures and sounds get an id from their contents in the script.
#
# cmake -DSCRIPT=orbitrax.js -DDATA=orbitrax.data -P web-package-id.cmake
#
# The linker writes a random id for the packed file into the script, which
# would make every build of the same sources a new version for the browser.
# The id only has to change when the packed file does.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
cmake_minimum_required(VERSION 3.18)
file(READ ${SCRIPT} script)
set(pattern "\"package_uuid\":\"[0-9a-f-]+\"")
string(REGEX MATCHALL "${pattern}" ids "${script}")
list(LENGTH ids count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${SCRIPT}: expected one packed file's id, found ${count}")
endif()
file(SHA256 ${DATA} hash)
# In the shape of the id it replaces.
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5"
       id ${hash})
string(REGEX REPLACE "${pattern}" "\"package_uuid\":\"${id}\"" script "${script}")
file(WRITE ${SCRIPT} "${script}")
