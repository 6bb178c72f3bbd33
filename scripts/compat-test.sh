#!/usr/bin/env bash
# Builds the game and runs its tests against sdl12-compat, the SDL 1.2 API on top of SDL2.
#
#   scripts/compat-test.sh
#
# Newer distributions ship sdl12-compat in place of SDL 1.2.15. Its -dev
# package conflicts with the SDL 1.2.15 one that the ordinary build uses, so
# it is unpacked into a sysroot inside the build folder (build-compat, or
# $BUILD_DIR) and nothing installed is changed. The compiler sees the compat
# headers (with SDL_mixer's header beside them); at run time the compat
# library comes first on LD_LIBRARY_PATH, so the system's own SDL_mixer, which
# asks for libSDL-1.2.so.0, gets it too. Works on Debian 12 as root or through
# sudo, and installs what it needs (SDL2's runtime library, which the compat
# library loads).
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=$(mkdir -p "${BUILD_DIR:-build-compat}" && cd "${BUILD_DIR:-build-compat}" && pwd)
sysroot=$build_dir/sysroot
arch_dir=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
jobs=${JOBS:-$(nproc)}

scripts/install-deps.sh libsdl2-2.0-0 dpkg-dev

scripts/unpack-sysroot.sh "$(dpkg --print-architecture)" "$sysroot" \
  libsdl1.2-compat-dev libsdl1.2-compat-shim libsdl1.2-compat libsdl-mixer1.2-dev libsdl-mixer1.2 \
  libspeexdsp-dev libspeexdsp1
compat_libs=$sysroot/$arch_dir/sdl12-compat

# The asset generator does not use SDL at all, so it is built and checked by
# the ordinary build only.
PKG_CONFIG_LIBDIR=$sysroot/$arch_dir/pkgconfig PKG_CONFIG_SYSROOT_DIR=$sysroot PKG_CONFIG_PATH= \
  cmake -S . -B "$build_dir" -DORBITRAX_WERROR=ON -DORBITRAX_TOOLS=OFF -DORBITRAX_BENCH=OFF \
  "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-rpath-link,$sysroot/$arch_dir" >/dev/null
cmake --build "$build_dir" -j "$jobs"

export LD_LIBRARY_PATH=$compat_libs${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
# Make sure the build really uses the compat library and nothing of SDL 1.2.15.
for program in "$build_dir/orbitrax" "$build_dir/tests/orbitrax_tests"; do
  loaded=$(ldd "$program" | awk '$1 == "libSDL-1.2.so.0" {print $3}')
  if [ "$loaded" != "$compat_libs/libSDL-1.2.so.0" ]; then
    echo "compat-test: $program loads libSDL-1.2.so.0 from '$loaded'" >&2
    exit 1
  fi
done
if ! grep -q -- "$sysroot/usr/include/SDL" "$build_dir/CMakeFiles/orbitrax_core.dir/flags.make"; then
  echo "compat-test: the build does not compile against the compat headers" >&2
  exit 1
fi
echo "orbitrax against sdl12-compat $(PKG_CONFIG_LIBDIR=$sysroot/$arch_dir/pkgconfig pkg-config --modversion sdl)"

# Two differences of the library, not of the game, which the suite would take
# for faults. SDL2 plays a truncated WAV file up to the cut, where SDL 1.2.15
# refuses it: its strictest setting brings back the refusal that the bad-input
# tests expect. And sdl12-compat keeps a few hundred bytes of every video mode
# after SDL_Quit, so the soak, which plays its games one after another in one
# process, sees the heap grow at every level start; a player's run sets the
# mode once.
export SDL_WAVE_TRUNCATION=verystrict
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" --exclude-regex '^SoakTest\.'
