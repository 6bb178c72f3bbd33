#!/usr/bin/env bash
# Cross-builds the game and its tests for ARM and runs the suite under qemu-user.
#
#   scripts/cross-test.sh armhf     # 32-bit ARM hard-float, the handheld's kind
#   scripts/cross-test.sh armel     # 32-bit ARM soft-float, run on an ARMv5 core (ARM926)
#   scripts/cross-test.sh arm64     # 64-bit ARM
#   scripts/cross-test.sh armel lean   # against the device's own SDL and SDL_mixer
#                                      # (scripts/lean-sdl.sh), in build-armel-lean
#
# Works on Debian 12 as root or through sudo, and installs what it needs: the
# cross compiler and qemu-user-static. The target's SDL and SDL_mixer conflict
# with the host's -dev packages, so they and the libraries they need are
# unpacked into a sysroot inside the build folder (build-ARCH, or $BUILD_DIR)
# instead of installed (scripts/target-sysroot.sh); GoogleTest is built for the target from Debian's
# source package. Downloads, the sysroot and GoogleTest stay in the build
# folder, so a second run only builds and tests.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

arch=${1:-}
kind=${2:-packaged}
triplet=$(orbitrax_triplet "$arch") || { echo "usage: $0 armhf|armel|arm64 [lean]" >&2; exit 2; }
case "$kind" in
  packaged) default_dir=build-$arch ;;
  lean) default_dir=build-$arch-lean ;;
  *) echo "usage: $0 armhf|armel|arm64 [lean]" >&2; exit 2 ;;
esac
build_dir=$(mkdir -p "${BUILD_DIR:-$default_dir}" && cd "${BUILD_DIR:-$default_dir}" && pwd)
sysroot=$build_dir/sysroot
toolchain=$PWD/cmake/toolchains/$arch.cmake
jobs=${JOBS:-$(nproc)}

scripts/target-sysroot.sh "$arch" "$sysroot" "$kind"
scripts/install-deps.sh googletest

# GoogleTest for the target, installed where the toolchain file's search
# finds it ($sysroot/usr/local). Rebuilt only when Debian's source changes.
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
if [ "$(cat "$sysroot/usr/local/.googletest" 2>/dev/null)" != "$gtest_version" ]; then
  echo "Building GoogleTest $gtest_version for $arch"
  cmake -S /usr/src/googletest -B "$build_dir/googletest" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORBITRAX_SYSROOT="$sysroot" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON \
    -DCMAKE_INSTALL_PREFIX="$sysroot/usr/local" >/dev/null
  cmake --build "$build_dir/googletest" -j "$jobs" >/dev/null
  cmake --install "$build_dir/googletest" >/dev/null
  echo "$gtest_version" > "$sysroot/usr/local/.googletest"
fi

# The asset generator is a host tool and the benchmark means nothing under an
# emulator, so the cross build has the game and its tests only.
cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORBITRAX_SYSROOT="$sysroot" \
  -DORBITRAX_WERROR=ON -DORBITRAX_TOOLS=OFF -DORBITRAX_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j "$jobs"
echo "orbitrax for $arch:$("$triplet-readelf" -h "$build_dir/orbitrax" | sed -n 's/^ *Machine: *//p' | sed 's/^/ /')"

ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
