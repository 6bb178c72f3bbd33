#!/usr/bin/env bash
# Builds the browser version of Orbitrax into build-web/ (or $WEB_BUILD_DIR):
# the page, its script, its WebAssembly and the packed pictures and sounds.
# Installs Debian's emscripten first when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh emscripten
out=${WEB_BUILD_DIR:-build-web}
mkdir -p "$out/obj"

# emcc runs on Node.js and needs Debian's own modules, whichever node is first
# on the PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Debian's emscripten has a frozen, prebuilt cache; a copy of it is written
# only where the build may write.
if [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE=${EM_CACHE:-$PWD/$out/em-cache}
  if [ ! -d "$EM_CACHE" ]; then
    cp -r /usr/share/emscripten/cache "$EM_CACHE"
  fi
fi

# The browser library provides some SDL 1.2 calls that its headers leave undeclared.
flags=(-std=c++17 -O2 -Wall -Wextra -Werror -Isrc -include web/sdl12-decls.h)
sources=(src/app/*.cpp src/sprite/*.cpp src/game/*.cpp src/platform/*.cpp src/platform/*/*.cpp)
objects=()
for source in "${sources[@]}"; do
  objects+=("$out/obj/$(echo "${source%.cpp}" | tr / _).o")
done
# One compile per core at a time.
for i in "${!sources[@]}"; do
  printf '%s\n%s\n' "${sources[$i]}" "${objects[$i]}"
done | xargs -d '\n' -P "$(nproc)" -n 2 sh -c 'em++ '"${flags[*]}"' -c "$0" -o "$1"'

# ASYNCIFY lets the program's own loops wait for the browser in SDL_Delay;
# stb_image decodes the BMP pictures; EXIT_RUNTIME reports the end of the
# program to the page.
em++ "${objects[@]}" -o "$out/orbitrax.js" -O2 \
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sSTB_IMAGE=1 -sEXIT_RUNTIME=1 \
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 \
  --js-library web/orbitrax-sdl.js \
  --preload-file bitmaps@/bitmaps --preload-file sounds@/sounds
cp web/index.html "$out/index.html"
echo "Built $out/: serve it with  python3 -m http.server -d $out 8000"
