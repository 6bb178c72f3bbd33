#!/usr/bin/env bash
# Makes the device bundle: one folder that runs the game on an ARM board holding nothing but a kernel and busybox.
#
#   scripts/bundle.sh armhf     # ARMv7 hard-float boards
#   scripts/bundle.sh armel     # ARMv5TE and newer, no floating-point unit needed
#
# Writes dist/orbitrax-VERSION-ARCH.tar.gz, holding the folder
# orbitrax-VERSION-ARCH/ with the program, bitmaps/, sounds/, the start script
# `start`, and lib/ with every shared library the program loads and the
# dynamic loader itself. The start script runs the program through that
# loader with lib/ searched first, and every library is there, so nothing
# from the board's own root filesystem is used. The program is built in build-ARCH/bundle against
# the same unpacked Debian packages as the cross tests.
set -euo pipefail
cd "$(dirname "$0")/.."

arch=${1:-}
case "$arch" in
  armhf) triplet=arm-linux-gnueabihf loader=ld-linux-armhf.so.3 ;;
  armel) triplet=arm-linux-gnueabi loader=ld-linux.so.3 ;;
  *) echo "usage: $0 armhf|armel" >&2; exit 2 ;;
esac
version=$(sed -n 's/^project(Orbitrax VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
build_root=$(mkdir -p "build-$arch" && cd "build-$arch" && pwd)
sysroot=$build_root/sysroot
build_dir=$build_root/bundle
name=orbitrax-$version-$arch
stage=$build_dir/stage/$name

scripts/target-sysroot.sh "$arch" "$sysroot"
cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$arch.cmake" \
  -DORBITRAX_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=Release -DORBITRAX_WERROR=ON \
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
# first (the same glibc as the target's libc6), then the unpacked packages.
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

mkdir -p dist
tar -C "$build_dir/stage" --owner=0 --group=0 --numeric-owner -czf "dist/$name.tar.gz" "$name"
echo "dist/$name.tar.gz: ${#carried[@]} libraries, $(du -sh "$stage" | cut -f1) unpacked," \
  "$(du -h "dist/$name.tar.gz" | cut -f1) packed"
