#!/usr/bin/env bash
# Builds the Debian package, checks it, installs it into a clean Debian 12 root and starts the game there.
#
#   scripts/deb-test.sh
#
# Works in build-deb/ (or $BUILD_DIR), as root (debootstrap and chroot need
# it). The package is built from a copy of the source tree, so nothing is
# written beside the repository. lintian must report no error or warning and
# appstreamcli must accept the metainfo. The clean root is a minimal Debian 12
# made once by debootstrap from the Debian mirror ($DEBIAN_MIRROR) and kept as
# a tarball, together with the packages that installing the game downloads;
# every run unpacks a fresh copy, installs the package with apt and starts the
# installed game on SDL's dummy drivers.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh debhelper dpkg-dev lintian appstream debootstrap git

build_dir=$(mkdir -p "${BUILD_DIR:-build-deb}" && cd "${BUILD_DIR:-build-deb}" && pwd)
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

# Runs a command with its output in LOG; when it fails, shows the log's last
# LINES lines and ends the test, saying WHAT failed.
logged() {  # LOG LINES WHAT COMMAND...
  local log=$1 lines=$2 what=$3
  shift 3
  "$@" >"$log" 2>&1 || {
    tail -n "$lines" "$log"
    echo "deb-test: $what" >&2
    exit 1
  }
}

# --- The package -----------------------------------------------------------
package_dir=$build_dir/package
rm -rf "$package_dir"
mkdir -p "$package_dir/orbitrax"
git ls-files -co --exclude-standard -z | tar --null -T - -cf - | tar -xf - -C "$package_dir/orbitrax"
logged "$package_dir/build.log" 40 "dpkg-buildpackage failed" \
  env -C "$package_dir/orbitrax" dpkg-buildpackage -us -uc -b
deb=$(ls "$package_dir"/orbitrax_*.deb)
echo "deb-test: built $(basename "$deb")"

lintian --fail-on error,warning "$package_dir"/orbitrax_*.changes
metainfo=$package_dir/metainfo
rm -rf "$metainfo"
dpkg-deb -x "$deb" "$metainfo"
appstreamcli validate --no-net "$metainfo"/usr/share/metainfo/*.metainfo.xml
for file in usr/games/orbitrax usr/lib/games/orbitrax/orbitrax usr/share/games/orbitrax/bitmaps/welcome.bmp \
            usr/share/applications/orbitrax.desktop usr/share/icons/hicolor/32x32/apps/orbitrax.png \
            usr/share/icons/hicolor/64x64/apps/orbitrax.png usr/share/man/man6/orbitrax.6.gz \
            usr/share/doc/orbitrax/copyright; do
  [ -e "$metainfo/$file" ] || { echo "deb-test: the package lacks /$file" >&2; exit 1; }
done

# --- A clean Debian 12 root ------------------------------------------------
base=$build_dir/bookworm-minbase.tar
archives=$build_dir/archives
mkdir -p "$archives"
if [ ! -f "$base" ]; then
  fresh=$build_dir/bootstrap
  rm -rf "$fresh"
  # The time limits keep a stalled mirror from holding CI up.
  logged "$build_dir/debootstrap.log" 20 "debootstrap failed" \
    timeout 900 debootstrap --variant=minbase bookworm "$fresh" "$mirror"
  tar -C "$fresh" -cf "$base.part" .
  mv "$base.part" "$base"
  rm -rf "$fresh"
fi

root=$build_dir/root
mounted=
cleanup() {
  if [ -n "$mounted" ]; then umount "$root/proc" || true; fi
}
trap cleanup EXIT
umount "$root/proc" 2>/dev/null || true  # left mounted by a run that was killed
rm -rf "$root"
mkdir -p "$root"
tar -C "$root" -xpf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$archives"/*.deb "$root/var/cache/apt/archives/" 2>/dev/null || true
if mount -t proc proc "$root/proc" 2>/dev/null; then mounted=1; fi
cp "$deb" "$root/tmp/"
logged "$build_dir/install.log" 20 "apt-get install of the package failed in the clean root" \
  timeout 900 chroot "$root" /bin/sh -c "apt-get update -qq &&
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ./tmp/$(basename "$deb")"
cp "$root"/var/cache/apt/archives/*.deb "$archives/" 2>/dev/null || true
echo "deb-test: installed in a clean Debian 12 root"

# --- The installed game ----------------------------------------------------
# It loads every picture, prints the joystick line and waits on the welcome
# screen for ever, so only the time limit ends it: status 124 when it ends on
# SIGTERM, 137 when it needs SIGKILL. Any earlier end is a failure, and a
# missing picture would name its file on standard error.
set +e
(chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin:/usr/games HOME=/root \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 5 5 orbitrax \
  >"$build_dir/game-out.txt" 2>"$build_dir/game-err.txt"; exit $?) 2>/dev/null
status=$?
set -e
if [ "$status" -ne 124 ] && [ "$status" -ne 137 ]; then
  echo "deb-test: the installed game ended early with status $status:" >&2
  cat "$build_dir/game-out.txt" "$build_dir/game-err.txt" >&2
  exit 1
fi
if ! grep -qx 'SDL_SYS_JoystickInit' "$build_dir/game-out.txt" || [ -s "$build_dir/game-err.txt" ]; then
  echo "deb-test: the installed game did not start cleanly:" >&2
  cat "$build_dir/game-out.txt" "$build_dir/game-err.txt" >&2
  exit 1
fi
echo "deb-test: the installed game ran until stopped (status $status)"
