# web-service-worker.cmake: writes the service worker with a cache version taken from the served files.
#
# cmake -DTEMPLATE=sw.js.in -DOUTPUT=sw.js -DFILES="a|b|..." -P web-service-worker.cmake
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
string(REPLACE "|" ";" files "${FILES}")
set(contents "")
foreach(file IN LISTS files)
  file(SHA256 ${file} hash)
  string(APPEND contents "${hash}")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 ORBITRAX_WEB_VERSION)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
