#!/usr/bin/env bash
# Builds the browser version of Orbitrax with CMake under emscripten and puts
# what is served, and nothing else, into build-web/ (or $WEB_BUILD_DIR): the
# page and its loader, the program's script and WebAssembly, the packed
# pictures and sounds, the web app manifest with its icons, the list of the
# served files, the service worker, and a .gz and .br copy beside each file.
# The CMake tree lives in build-web-cmake/ (or $WEB_CMAKE_DIR); JOBS sets the
# build's parallel jobs. Installs Debian's emscripten and brotli first when
# they are missing.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh emscripten brotli
out=${WEB_BUILD_DIR:-build-web}
tree=${WEB_CMAKE_DIR:-build-web-cmake}

# emcc runs on Node.js and needs Debian's own modules, whichever node is first
# on the PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Debian's emscripten has a frozen, prebuilt cache; a copy of it is written
# only where the build may write.
if [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE=${EM_CACHE:-$PWD/$tree/em-cache}
  if [ ! -d "$EM_CACHE" ]; then
    mkdir -p "$(dirname "$EM_CACHE")"
    cp -r /usr/share/emscripten/cache "$EM_CACHE"
  fi
fi

emcmake cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release -DORBITRAX_WERROR=ON >/dev/null
cmake --build "$tree" -j "${JOBS:-$(nproc)}"
rm -rf "$out"
cmake --install "$tree" --prefix "$out" >/dev/null
echo "Built $out/: serve it with  scripts/serve.py $out"
