#!/usr/bin/env bash
# Makes every artifact of the project's version into dist/release/VERSION/, bit for bit the same from any clone of the same commit.
#
#   scripts/release.sh
#
# Runs on a clean checkout (no change or untracked file that git would see)
# and makes, from the commit checked out:
#   orbitrax-VERSION.tar.gz            the source (git archive of HEAD)
#   orbitrax_VERSION_amd64.deb         the Debian package (debian/, built from that source)
#   orbitrax-VERSION-armhf.tar.gz      the device bundles (scripts/bundle.sh)
#   orbitrax-VERSION-armel.tar.gz
#   orbitrax-VERSION-device-sources.tar.xz   the source of what the bundles carry
#   orbitrax-VERSION-web.zip           the browser site (scripts/web-build.sh), every
#                                      compressible file also as .gz and .br
#   orbitrax-VERSION-notes.md          this version's section of NEWS.md
#   SHA256SUMS                         the checksums of all of the above
# Every time stamp is the last commit's (SOURCE_DATE_EPOCH), archives list
# their files sorted with fixed owners and modes, and the time zone, locale
# and umask of the caller do not reach any artifact. JOBS (default: every
# core) bounds the parallel builds.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

scripts/install-deps.sh git debhelper dpkg-dev zip brotli xz-utils
if [ -n "$(git status --porcelain)" ]; then
  echo "release: the checkout has changes or untracked files; a release is made from a commit" >&2
  git status --short >&2
  exit 1
fi
scripts/version-check.sh

version=$(orbitrax_version)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
umask 022
jobs=${JOBS:-$(nproc)}
out=$PWD/dist/release/$version
work=$PWD/build-release
rm -rf "$out" "$work"
mkdir -p "$out" "$work"
started=$SECONDS
step() {  # WHAT
  echo "release: $1 ($((SECONDS - started)) s)"
}

# Gives every file and folder below DIR the release's time and plain modes.
normalise() {  # DIR
  find "$1" -type d -exec chmod 755 {} + -o -type f -perm /111 -exec chmod 755 {} + \
    -o -type f -exec chmod 644 {} +
  find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# --- The source -------------------------------------------------------------
step "source"
source_tar=$out/orbitrax-$version.tar.gz
git -c tar.umask=022 archive --format=tar --prefix="orbitrax-$version/" HEAD |
  gzip -9n >"$source_tar"

# --- The Debian package, built from that source ----------------------------
step "Debian package"
mkdir -p "$work/deb"
tar -C "$work/deb" -xzf "$source_tar"
(cd "$work/deb/orbitrax-$version" &&
  DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b >"$work/deb/build.log" 2>&1) || {
  tail -n 40 "$work/deb/build.log"
  echo "release: dpkg-buildpackage failed" >&2
  exit 1
}
deb=$(ls "$work"/deb/orbitrax_"$version"_*.deb)
cp "$deb" "$out/"
scripts/notice-check.sh deb "$deb"

# --- The browser site ------------------------------------------------------
step "browser site"
# nproc, which the browser build may ask for its parallel jobs, honours OMP_NUM_THREADS.
JOBS=$jobs OMP_NUM_THREADS=$jobs WEB_BUILD_DIR="$work/web-site" WEB_CMAKE_DIR="$work/web-cmake" \
  scripts/web-build.sh >"$work/web-build.log" 2>&1 || {
  tail -n 40 "$work/web-build.log"
  echo "release: the browser build failed" >&2
  exit 1
}
scripts/notice-check.sh web "$work/web-site" "$work/web-cmake"
site=$work/web/orbitrax-$version-web
mkdir -p "$site"
cp -r "$work/web-site/." "$site/"
# The build wrote a compressed copy beside each file that gains from it.
normalise "$site"
(cd "$work/web" && find "orbitrax-$version-web" -type f | sort |
  zip -X -q -9 "$out/orbitrax-$version-web.zip" -@)

# --- The device bundles and the source of what they carry ----------------
for arch in armhf armel; do
  step "device bundle $arch"
  JOBS=$jobs BUNDLE_OUT="$out" scripts/bundle.sh "$arch" >"$work/bundle-$arch.log" 2>&1 || {
    tail -n 40 "$work/bundle-$arch.log"
    echo "release: the $arch bundle failed" >&2
    exit 1
  }
done
step "device sources"
# The source of the libraries the bundles carry.
scripts/device-sources.sh "$out" >/dev/null

# --- Notes and checksums ---------------------------------------------------
awk -v heading="## $version" \
  '$0 == heading { keep = 1; next } keep && /^## / { exit } keep' NEWS.md >"$work/notes.md"
[ -s "$work/notes.md" ] || { echo "release: NEWS.md has no section for $version" >&2; exit 1; }
{ echo "# Orbitrax $version"; cat "$work/notes.md"; } >"$out/orbitrax-$version-notes.md"
(cd "$out" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | sort |
  xargs sha256sum >SHA256SUMS)
normalise "$out"
step "done"
(cd "$out" && ls -l --time-style=+ | sed 1d && cat SHA256SUMS)
