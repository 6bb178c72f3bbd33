#!/usr/bin/env bash
# Makes the device bundle: one folder that runs the game on an ARM board holding nothing but a kernel and busybox.
#
#   scripts/bundle.sh armhf     # ARMv7 hard-float boards
#   scripts/bundle.sh armel     # ARMv5TE and newer, no floating-point unit needed
#   scripts/bundle.sh armel packaged   # the same with Debian's packaged SDL, for comparison
#
# Writes dist/orbitrax-VERSION-ARCH.tar.gz (or into $BUNDLE_OUT), holding the
# folder orbitrax-VERSION-ARCH/ with the program, bitmaps/, sounds/, the
# start script `start`, the menu entry orbitrax.info and its icons, the
# NOTICE with licences/, and lib/ with every shared library the program
# loads and the dynamic loader itself. The start script runs the program
# through that loader with lib/ searched first, and every library is there,
# so nothing from the board's own root filesystem is used.
#
# The libraries are the device's own SDL and SDL_mixer (scripts/lean-sdl.sh:
# the framebuffer console, OSS and WAV, nothing else) and the port's own
# current C library, libm and libgcc_s from Debian (scripts/device-runtime.sh).
# The C++ runtime is linked into the program, which takes only the parts it
# uses (1.8 MB less than carrying libstdc++). libgcc_s stays a shared
# library: the C library loads it by name when a thread ends (SDL's audio
# thread calls pthread_exit), so the bundle must carry it anyway. No object
# carries a run path: the start script names lib/ to the loader.
#
# The pictures are rewritten in the screen's 16-bit 5-6-5 format
# (tools/pictures565, built for this machine), which the program loads with
# a plain copy; the frames are the same as from the tree's 24-bit pictures.
#
# The archive is the same bytes on any machine, in any folder and at any
# time: names sorted, owners 0, modes fixed, every time $SOURCE_DATE_EPOCH
# (the last commit's time when unset), gzip without a name or time, and the
# program built with the source folder mapped away. scripts/bundle-check.sh
# then checks the bundle (every needed library carried and listed in the
# notice, nothing loaded at run time, no run path or build path, nothing a
# FAT card refuses, the size limits).
#
# The packaged form is the bundle as it was built before the lean libraries:
# Debian's SDL and SDL_mixer with everything they pull in, and the shared C++
# runtime. It is staged in build-ARCH/bundle-packaged only (no archive, no
# notice, no checks); the benchmark measures it as the reference.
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
scripts/install-deps.sh git >&2
orbitrax_source_date || {
  echo "bundle: not a git checkout: set SOURCE_DATE_EPOCH" >&2
  exit 2
}

# Libraries linked into the program itself, which the notice lists beside
# those in lib/: one line each, "PACKAGE|LICENCE|WHAT". PACKAGE is the Debian
# package whose archive the linker took, or one of the same source whose
# documentation holds the copyright file (a port's package such as
# libexample1:$arch is fetched with apt-get download); its version, source
# package and copyright file go into the notice.
static_components=(
  "libstdc++-12-dev-$arch-cross|GPL-3.0-or-later WITH GCC-exception-3.1|The C++ runtime (libstdc++)"
)

scripts/target-sysroot.sh "$arch" "$sysroot" "$kind"
runtime=$(scripts/device-runtime.sh "$arch")
# No run path (CMake would name the sysroot), and no path of this machine in
# the program: the source folder, build folder included, is mapped to ".".
release_flags="-O3 -DNDEBUG -ffile-prefix-map=$PWD/=./"
cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$arch.cmake" \
  -DORBITRAX_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=Release -DORBITRAX_WERROR=ON \
  -DCMAKE_SKIP_RPATH=ON -DCMAKE_C_FLAGS_RELEASE="$release_flags" \
  -DCMAKE_CXX_FLAGS_RELEASE="$release_flags" "${link_flags[@]}" \
  -DORBITRAX_TESTS=OFF -DORBITRAX_TOOLS=OFF -DORBITRAX_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j "${JOBS:-$(nproc)}" --target orbitrax
# The picture converter runs on this machine.
host_tools=$build_root/host-tools
mkdir -p "$host_tools"
"${CXX:-c++}" -std=c++17 -O2 -Wall -Wextra -Werror -o "$host_tools/orbitrax-pictures565" \
  tools/pictures565/main.cpp

rm -rf "$stage"
mkdir -p "$stage/lib" "$stage/bitmaps" "$stage/licences"
"$triplet-strip" -o "$stage/orbitrax" "$build_dir/orbitrax"
for file in bitmaps/*; do
  case $file in
    *.bmp) "$host_tools/orbitrax-pictures565" "$file" "$stage/$file" ;;
    *) cp "$file" "$stage/$file" ;;
  esac
done
cp -r sounds "$stage/"
sed "s/@LOADER@/$loader/" data/device-start > "$stage/start"
cp data/icons/hicolor/32x32/apps/orbitrax.png "$stage/icon-32.png"
cp data/icons/hicolor/64x64/apps/orbitrax.png "$stage/icon-64.png"
description=$(sed -n 's/^Comment=//p' data/orbitrax.desktop)
cat > "$stage/orbitrax.info" <<INFO
# orbitrax.info: what a handheld's menu shows for this folder (see docs/device.md).
# One "key = value" a line; a line starting with "#" is a comment.
name = Orbitrax
description = $description
version = $version
start = start
icon = icon-32.png
icon-64 = icon-64.png
INFO

# Every library the program needs, followed through DT_NEEDED, from the
# places the target's loader would look: the port's own C runtime first,
# then the sysroot (and, for the packaged form only, the toolchain's C++
# runtime, which the lean program has linked in).
search=("$runtime/lib/$triplet" "$sysroot/usr/lib/$triplet" "$sysroot/lib/$triplet"
        "$sysroot/usr/lib/$triplet/pulseaudio")
if [ "$kind" = packaged ]; then
  search+=(/usr/"$triplet"/lib)
fi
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
# Loaded by the C library by name, not through a needed entry, when a thread ends.
if [ -z "${carried[libgcc_s.so.1]:-}" ]; then
  cp -L "$(find_library libgcc_s.so.1)" "$stage/lib/libgcc_s.so.1"
fi

# Modes that no umask changes: programs and the loader 755, the rest 644.
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
chmod 755 "$stage/start" "$stage/orbitrax" "$stage/lib/$loader"

if [ "$kind" = packaged ]; then
  echo "$stage: ${#carried[@]} libraries, $(du -sh "$stage" | cut -f1) unpacked"
  exit 0
fi

# The notice: each component with its files, version, licence and source,
# from the packages themselves; licences/ holds their Debian copyright files
# and the licence texts those name.
lean=$(cat "$sysroot/.request")
# Sets package_version, source, source_version and copyright for PACKAGE:
# the installed package's, or else those of the .deb apt offers (kept in the
# cache beside the C runtime's), whose copyright file is unpacked.
package_info() {  # PACKAGE
  local deb_dir file doc
  if dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; then
    package_version=$(dpkg-query -W -f='${Version}' "$1")
    source=$(dpkg-query -W -f='${source:Package}' "$1")
    source_version=$(dpkg-query -W -f='${source:Version}' "$1")
    copyright=/usr/share/doc/${1%%:*}/copyright
    return 0
  fi
  deb_dir=$(orbitrax_cache)/device-runtime/debs
  mkdir -p "$deb_dir"
  file=$(cd "$deb_dir" && apt-get -o APT::Sandbox::User=root download "$1" >&2 &&
    ls -t "${1%%:*}"_*.deb | head -n1) || { echo "bundle: apt offers no package $1" >&2; exit 1; }
  package_version=$(dpkg-deb -f "$deb_dir/$file" Version)
  source=$(dpkg-deb -f "$deb_dir/$file" Source)
  source_version=$package_version
  if [[ $source == *" ("* ]]; then
    source_version=${source#* (}; source_version=${source_version%)}
  fi
  source=${source%% *}
  source=${source:-${1%%:*}}
  doc=$build_dir/docs/${1%%:*}
  rm -rf "$doc"
  mkdir -p "$doc"
  dpkg-deb -x "$deb_dir/$file" "$doc"
  copyright=$doc/usr/share/doc/${1%%:*}/copyright
  [ -f "$copyright" ] || { echo "bundle: $file holds no copyright file of its own" >&2; exit 1; }
}
copy_copyright() {  # FILE NAME
  cp "$1" "$stage/licences/$2.copyright"
}
notice=$stage/NOTICE
{
  echo "Orbitrax $version for $arch: what this folder carries, and under which licences."
  echo
  echo "Orbitrax itself (orbitrax, start, orbitrax.info, the icons, bitmaps/, sounds/)"
  echo "  licence:  Zlib, text in licences/Zlib.txt"
  echo "  source:   the Orbitrax source release of version $version"
  sources="orbitrax-$version-device-sources.tar.xz"
  browse() { echo "https://sources.debian.org/src/$1/$2/"; }
  block() {  # TITLE FILES VERSION LICENCE LICENCE-FILES SOURCE
    echo
    echo "$1"
    echo "  files:    $2"
    echo "  version:  $3"
    echo "  licence:  $4; text in $5"
    echo "  source:   $6"
  }
  while read -r package package_version; do
    case $package in
      libsdl1.2) title="SDL 1.2" files="lib/libSDL-1.2.so.0" licence="LGPL-2.1-or-later"
        texts=", licences/LGPL-2.1" ;;
      sdl-mixer1.2) title="SDL_mixer 1.2" files="lib/libSDL_mixer-1.2.so.0" licence="Zlib"
        texts="" ;;
      speexdsp) title="The resampler (speexdsp), linked into the program" files="orbitrax"
        licence="BSD-3-Clause" texts="" ;;
      *) echo "bundle: no notice entry for the lean build's $package" >&2; exit 1 ;;
    esac
    copy_copyright "$lean/copyright/$package" "$package"
    block "$title" "$files" \
      "$package_version, built by scripts/lean-sdl.sh with its configure flags" \
      "$licence" "licences/$package.copyright$texts" \
      "Debian source package $package $package_version (in $sources)"
  done < "$lean/sources"
  while read -r package package_version source source_version; do
    case $package in
      libc6)
        copy_copyright "$runtime/usr/share/doc/libc6/copyright" libc6
        block "The GNU C library" "lib/libc.so.6 lib/libm.so.6 lib/$loader" \
          "Debian's libc6:$arch $package_version" "LGPL-2.1-or-later" \
          "licences/libc6.copyright, licences/LGPL-2.1" \
          "Debian source package $source $source_version (in $sources)" ;;
      libgcc-s1)
        copy_copyright "$runtime/usr/share/doc/gcc-12-base/copyright" libgcc-s1
        block "The GCC runtime library" "lib/libgcc_s.so.1" "Debian's libgcc-s1:$arch $package_version" \
          "GPL-3.0-or-later WITH GCC-exception-3.1" "licences/libgcc-s1.copyright, licences/GPL-3" \
          "Debian source package $source $source_version ($(browse "$source" "$source_version"))" ;;
    esac
  done < "$runtime/packages"
  for component in "${static_components[@]}"; do
    IFS='|' read -r package licence what <<<"$component"
    package_info "$package"
    copy_copyright "$copyright" "${package%%:*}"
    block "$what, linked into the program" "orbitrax" "Debian's $package $package_version" "$licence" \
      "licences/${package%%:*}.copyright" \
      "Debian source package $source $source_version ($(browse "$source" "$source_version"))"
  done
} > "$notice"
cp LICENSES/Zlib.txt "$stage/licences/Zlib.txt"
for text in LGPL-2.1 GPL-2 GPL-3; do
  cp "/usr/share/common-licenses/$text" "$stage/licences/$text"
done
chmod 644 "$stage/NOTICE" "$stage"/licences/*

# Bit for bit the same archive from the same sources.
out_dir=${BUNDLE_OUT:-dist}
mkdir -p "$out_dir"
tar -C "$build_dir/stage" --sort=name --format=gnu --owner=0 --group=0 --numeric-owner \
  --mtime="@$SOURCE_DATE_EPOCH" -cf - "$name" | gzip -9n > "$out_dir/$name.tar.gz"
scripts/bundle-check.sh "$arch" "$stage" "$out_dir/$name.tar.gz"
