#!/usr/bin/env bash
# Makes the device bundle: one folder that runs the game on an ARM board holding nothing but a kernel and busybox.
#
#   scripts/bundle.sh armhf     # ARMv7 hard-float boards
#   scripts/bundle.sh armel     # ARMv5TE and newer, no floating-point unit needed
#   scripts/bundle.sh armel packaged   # the same with Debian's packaged SDL, for comparison
#
# Writes dist/orbitrax-VERSION-ARCH.tar.gz, holding the folder
# orbitrax-VERSION-ARCH/ with the program, bitmaps/, sounds/, the start script
# `start`, and lib/ with every shared library the program loads and the
# dynamic loader itself. The start script runs the program through that
# loader with lib/ searched first, and every library is there, so nothing
# from the board's own root filesystem is used.
#
# The libraries are the device's own SDL and SDL_mixer (scripts/lean-sdl.sh:
# the framebuffer console, OSS and WAV, nothing else) and the C runtime. The
# C++ runtime is linked into the program, which takes only the parts it uses
# (1.8 MB less than carrying libstdc++). libgcc_s stays a shared library: the
# C library loads it by name when a thread ends (SDL's audio thread calls
# pthread_exit), so the bundle must carry it anyway.
# scripts/bundle-check.sh then checks the bundle (every needed library
# carried, nothing loaded at run time, the size limits).
#
# The packaged form is the bundle as it was built before the lean libraries:
# Debian's SDL and SDL_mixer with everything they pull in, and the shared C++
# runtime. It is staged in build-ARCH/bundle-packaged only (no archive, no
# checks); the benchmark measures it as the reference.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

arch=${1:-}
kind=${2:-lean}
case "$arch" in
  armhf) loader=ld-linux-armhf.so.3 ;;
  armel) loader=ld-linux.so.3 ;;
  *) echo "usage: $0 armhf|armel [packaged]" >&2; exit 2 ;;
esac
triplet=$(orbitrax_triplet "$arch")
version=$(orbitrax_version)
build_root=$(mkdir -p "build-$arch" && cd "build-$arch" && pwd)
name=orbitrax-$version-$arch
case "$kind" in
  lean)
    sysroot=$build_root/lean-sysroot
    build_dir=$build_root/bundle
    link_flags=(-DCMAKE_EXE_LINKER_FLAGS="-static-libstdc++") ;;
  packaged)
    sysroot=$build_root/sysroot
    build_dir=$build_root/bundle-packaged
    link_flags=() ;;
  *) echo "usage: $0 armhf|armel [packaged]" >&2; exit 2 ;;
esac
stage=$build_dir/stage/$name

scripts/target-sysroot.sh "$arch" "$sysroot" "$kind"
cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$arch.cmake" \
  -DORBITRAX_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=Release -DORBITRAX_WERROR=ON \
  "${link_flags[@]}" \
  -DORBITRAX_TESTS=OFF -DORBITRAX_TOOLS=OFF -DORBITRAX_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j "${JOBS:-$(nproc)}" --target orbitrax

rm -rf "$stage"
mkdir -p "$stage/lib"
"$triplet-strip" -o "$stage/orbitrax" "$build_dir/orbitrax"
cp -r bitmaps sounds "$stage/"
cp data/device-start "$stage/start"
sed -i "s/@LOADER@/$loader/" "$stage/start"
chmod 755 "$stage/start" "$stage/orbitrax"

# Every library the program needs, followed through DT_NEEDED, from the
# places the target's loader would look: the toolchain's C and C++ runtime
# first (the same glibc as the target's libc6), then the sysroot.
search=(/usr/"$triplet"/lib "$sysroot/lib/$triplet" "$sysroot/usr/lib/$triplet"
        "$sysroot/usr/lib/$triplet/pulseaudio")
find_library() {
  local dir
  for dir in "${search[@]}"; do
    if [ -e "$dir/$1" ]; then echo "$dir/$1"; return 0; fi
  done
  echo "bundle: no $1 for $arch" >&2
  return 1
}
needed() { "$triplet-readelf" -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
declare -A carried=()
queue=("$stage/orbitrax")
while [ ${#queue[@]} -gt 0 ]; do
  next=()
  for object in "${queue[@]}"; do
    for library in $(needed "$object"); do
      [ -n "${carried[$library]:-}" ] && continue
      carried[$library]=1
      cp -L "$(find_library "$library")" "$stage/lib/$library"
      next+=("$stage/lib/$library")
    done
  done
  queue=("${next[@]}")
done
cp -L "$(find_library "$loader")" "$stage/lib/$loader"
chmod 755 "$stage/lib/$loader"
# Loaded by the C library by name, not through a needed entry, when a thread ends.
if [ -z "${carried[libgcc_s.so.1]:-}" ]; then
  cp -L "$(find_library libgcc_s.so.1)" "$stage/lib/libgcc_s.so.1"
fi

if [ "$kind" = packaged ]; then
  echo "$stage: ${#carried[@]} libraries, $(du -sh "$stage" | cut -f1) unpacked"
  exit 0
fi
mkdir -p dist
tar -C "$build_dir/stage" --owner=0 --group=0 --numeric-owner -czf "dist/$name.tar.gz" "$name"
scripts/bundle-check.sh "$arch" "$stage" "dist/$name.tar.gz"
