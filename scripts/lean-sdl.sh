#!/usr/bin/env bash
# Builds the device's own SDL 1.2, SDL_mixer 1.2 and sound resampler from Debian's source packages, for one ARM port, and prints the folder holding them.
#
#   scripts/lean-sdl.sh armhf|armel     # prints e.g. /var/cache/orbitrax/lean-sdl/armel-0123456789ab
#
# The handheld draws on the framebuffer console, plays through OSS and reads
# WAV files, so this build has exactly that: SDL with the fbcon and dummy
# video drivers and the OSS, disk and dummy audio drivers, nothing loaded at
# run time; SDL_mixer with WAV alone. Both stay shared libraries, so a user
# can swap in another build. The sound loader's resampler (speexdsp) is a
# static archive, linked into the program, so the bundle carries no library
# more; on armel it is built in fixed point, since on a core without a
# floating-point unit Debian's floating-point build takes about 20 times the
# instructions. The sources come from `apt-get source` (a
# deb-src entry for the machine's own Debian archive is added when there is
# none), so Debian's patches, its security fixes among them, are applied,
# and the build flags are Debian's for the port (dpkg-buildflags).
#
# The printed folder is laid out like a sysroot (usr/include/SDL,
# usr/include/speex, usr/lib/TRIPLET with the libraries and their .pc files); beside that,
# `sources` names the source packages built, "PACKAGE VERSION" a line, and
# copyright/PACKAGE holds each one's Debian copyright file. It lies in a cache
# outside the repository, $ORBITRAX_CACHE or else /var/cache/orbitrax as root
# and $XDG_CACHE_HOME/orbitrax otherwise, under the port and a hash of the
# recipe (this script, the source versions and the compiler), so a machine
# builds each port once. Everything else goes to standard error.
#
# The libraries are the same bytes on any machine and in any cache folder:
# the build folder's path is mapped away (-ffile-prefix-map), and neither
# library carries a run path (the bundle's start script names lib/ to the
# loader), so a first build gives what a cached one holds.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

arch=${1:-}
case "$arch" in
  armhf|armel) triplet=$(orbitrax_triplet "$arch") ;;
  *) echo "usage: $0 armhf|armel" >&2; exit 2 ;;
esac
cache=$(orbitrax_cache)
jobs=${JOBS:-$(nproc)}
exec 3>&1 1>&2  # only the folder goes to standard output
# One build at a time per cache: two would fetch into the same source folder.
mkdir -p "$cache"
exec 9>"$cache/.lean-sdl.lock"
flock 9

scripts/install-deps.sh "gcc-$triplet" dpkg-dev autoconf automake libtool make

# A deb-src entry for each entry of the machine's Debian archive, when apt has none.
if ! apt-get source --print-uris libsdl1.2 >/dev/null 2>&1; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${sudo[@]}" tee /etc/apt/sources.list.d/orbitrax-deb-src.sources >/dev/null
  else
    sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list |
      "${sudo[@]}" tee /etc/apt/sources.list.d/orbitrax-deb-src.list >/dev/null
  fi
  "${sudo[@]}" apt-get update -qq
fi

# The source packages, unpacked and patched once per version.
apt_options=()
if [ "$(id -u)" -eq 0 ]; then
  apt_options+=(-o APT::Sandbox::User=root)
fi
source_tree() {  # source package -> its unpacked tree in the cache
  local dsc version dir
  dsc=$(apt-get source --print-uris "$1" | awk '{print $2}' | grep '\.dsc$') || {
    echo "lean-sdl: apt names no source package $1" >&2
    exit 1
  }
  version=${dsc%.dsc}
  dir=$cache/source/$version
  if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && apt-get "${apt_options[@]}" -q source "$1" >/dev/null)
    touch "$dir/.complete"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d
}
mkdir -p "$cache/source"
sdl_source=$(source_tree libsdl1.2)
mixer_source=$(source_tree sdl-mixer1.2)
speexdsp_source=$(source_tree speexdsp)

# The source folders' parents carry the whole Debian version (a security
# update changes only the revision).
recipe=$( { cat "$0"; basename "$(dirname "$sdl_source")"; basename "$(dirname "$mixer_source")"
            basename "$(dirname "$speexdsp_source")"
            "$triplet-gcc" --version | head -n1; } |
  sha256sum | cut -c1-12)
out=$cache/lean-sdl/$arch-$recipe
if [ -f "$out/.complete" ]; then
  echo "$out" >&3
  exit 0
fi

echo "Building the lean SDL, SDL_mixer and speexdsp for $arch into $out"
started=$SECONDS
rm -rf "$out"
mkdir -p "$cache/lean-sdl"
# One fixed folder (the lock keeps it to this build), whose path the
# compiler maps to a neutral one.
work=$cache/lean-sdl/.work-$arch
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
cp -a "$sdl_source" "$work/sdl"
cp -a "$mixer_source" "$work/mixer"
cp -a "$speexdsp_source" "$work/speexdsp"
export CFLAGS CPPFLAGS LDFLAGS
CFLAGS="$(DEB_HOST_ARCH=$arch dpkg-buildflags --get CFLAGS | sed 's/\(^\| \)-g\( \|$\)/ /')"
CFLAGS+=" -ffile-prefix-map=$work=/usr/src/lean-sdl"
CPPFLAGS=$(DEB_HOST_ARCH=$arch dpkg-buildflags --get CPPFLAGS)
LDFLAGS=$(DEB_HOST_ARCH=$arch dpkg-buildflags --get LDFLAGS)
host=(--host="$triplet" --prefix=/usr --libdir="/usr/lib/$triplet" --disable-static)

# SDL: the autotools files regenerated as Debian's build does, since its
# patches change configure.in.
(cd "$work/sdl" &&
  AUTOHEADER=true ACLOCAL="aclocal --force --install -I /usr/share/aclocal/ -I acinclude" \
    LIBTOOLIZE="libtoolize -fi" autoreconf -fi >"$work/sdl.log" 2>&1 &&
  ./configure "${host[@]}" --disable-rpath \
    --enable-video --enable-video-fbcon --enable-video-dummy \
    --disable-video-x11 --disable-dga --disable-video-dga --disable-video-nanox \
    --disable-video-directfb --disable-video-ps2gs --disable-video-ps3 --disable-video-ggi \
    --disable-video-svga --disable-video-vgl --disable-video-wscons --disable-video-aalib \
    --disable-video-caca --disable-video-qtopia --disable-video-picogui --disable-video-xbios \
    --disable-video-gem --disable-video-photon --disable-video-carbon --disable-video-cocoa \
    --disable-video-opengl --disable-osmesa-shared --disable-input-tslib \
    --enable-audio --enable-oss --enable-diskaudio --enable-dummyaudio \
    --disable-alsa --disable-esd --disable-pulseaudio --disable-arts --disable-nas \
    --disable-mintaudio --disable-ipod --disable-nasm --disable-altivec \
    --disable-loadso --disable-sdl-dlopen --disable-alsa-shared --disable-esd-shared \
    --disable-pulseaudio-shared --disable-arts-shared --disable-nas-shared --disable-x11-shared \
    --disable-cdrom --disable-pth --disable-atari-ldg --disable-directx >>"$work/sdl.log" 2>&1 &&
  make -j "$jobs" >>"$work/sdl.log" 2>&1 &&
  make install DESTDIR="$work/out" >>"$work/sdl.log" 2>&1) || {
  tail -40 "$work/sdl.log"
  echo "lean-sdl: building SDL for $arch failed" >&2
  exit 1
}

# SDL_mixer against it: WAV alone. Its configure asks pkg-config (or else
# sdl-config) for SDL, which must name the new SDL, not the machine's. The
# macros come from the machine first, as in Debian's build, and only those it
# lacks (SMPEG's) from the source's own copies. SDL's libtool archive goes
# first: through it libtool would write the build folder into SDL_mixer as
# a run path.
sed "s|^prefix=.*|prefix=$work/out/usr|; s|-L/usr/lib/|-L$work/out/usr/lib/|g; s|-I/usr/include|-I$work/out/usr/include|g" \
  "$work/out/usr/bin/sdl-config" > "$work/sdl-config"
chmod +x "$work/sdl-config"
rm -f "$work/out/usr/lib/$triplet"/*.la
export SDL_CONFIG=$work/sdl-config
export PKG_CONFIG_LIBDIR=$work/out/usr/lib/$triplet/pkgconfig PKG_CONFIG_SYSROOT_DIR=$work/out
unset PKG_CONFIG_PATH
(cd "$work/mixer" &&
  AUTOMAKE="automake --foreign" ACLOCAL="aclocal -I /usr/share/aclocal -I acinclude" \
    autoreconf -fi >"$work/mixer.log" 2>&1 &&
  ./configure "${host[@]}" --disable-sdltest \
    --enable-music-wave --disable-music-cmd --disable-music-mod --disable-music-mod-modplug \
    --disable-music-midi --disable-music-timidity-midi --disable-music-native-midi \
    --disable-music-fluidsynth-midi --disable-music-ogg --disable-music-flac \
    --disable-music-mp3 --disable-music-mp3-mad-gpl >>"$work/mixer.log" 2>&1 &&
  make -j "$jobs" build/libSDL_mixer.la >>"$work/mixer.log" 2>&1 &&
  make install-hdrs install-lib DESTDIR="$work/out" >>"$work/mixer.log" 2>&1) || {
  tail -40 "$work/mixer.log"
  echo "lean-sdl: building SDL_mixer for $arch failed" >&2
  exit 1
}

# The resampler: only its static archive, which the program links whole
# into itself.
speexdsp_options=()
if [ "$arch" = armel ]; then
  speexdsp_options+=(--enable-fixed-point)
fi
(cd "$work/speexdsp" &&
  ./configure --host="$triplet" --prefix=/usr --libdir="/usr/lib/$triplet" --disable-shared \
    --disable-examples "${speexdsp_options[@]}" >"$work/speexdsp.log" 2>&1 &&
  make -j "$jobs" >>"$work/speexdsp.log" 2>&1 &&
  make install DESTDIR="$work/out" >>"$work/speexdsp.log" 2>&1) || {
  tail -40 "$work/speexdsp.log"
  echo "lean-sdl: building speexdsp for $arch failed" >&2
  exit 1
}

find "$work/out/usr/lib/$triplet" -maxdepth 1 \( -name '*.la' -o -name '*.a' \) \
  ! -name libspeexdsp.a -delete
"$triplet-strip" --strip-unneeded "$work/out/usr/lib/$triplet"/lib*.so.*.*
for library in "$work/out/usr/lib/$triplet"/lib*.so.*.*; do
  if "$triplet-readelf" -d "$library" | grep -qE '\((RUNPATH|RPATH)\)'; then
    echo "lean-sdl: ${library##*/} was linked with a run path" >&2
    exit 1
  fi
  if grep -qF "$work" "$library"; then
    echo "lean-sdl: ${library##*/} names the build folder $work" >&2
    exit 1
  fi
done
cp "$work/sdl.log" "$work/mixer.log" "$work/speexdsp.log" "$work/out/"
mkdir -p "$work/out/copyright"
for tree in "$sdl_source" "$mixer_source" "$speexdsp_source"; do
  package_version=$(basename "$(dirname "$tree")")
  echo "${package_version%%_*} ${package_version#*_}" >> "$work/out/sources"
  cp "$tree/debian/copyright" "$work/out/copyright/${package_version%%_*}"
done
mv "$work/out" "$out"
touch "$out/.complete"
echo "Lean SDL, SDL_mixer and speexdsp for $arch built in $((SECONDS - started)) s"
echo "$out" >&3
