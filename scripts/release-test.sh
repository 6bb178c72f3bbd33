#!/usr/bin/env bash
# Makes the release twice, from two clean clones of HEAD in different folders with different time zones, locales and umasks, and fails unless both give the same bytes.
#
#   scripts/release-test.sh
#
# Works in build-release-test/ (or $BUILD_DIR). Before the two runs, the
# notice check must catch a site notice without a library it ships and a
# package that ships a library. Each run is scripts/release.sh in its own
# clone; on any difference of SHA256SUMS, diffoscope shows what differs in
# each artifact that differs, and the test fails. The lean SDL libraries come
# from the machine's cache (scripts/lean-sdl.sh): on a machine without one the
# first run builds them and the second takes them from the cache, so a first
# build must give the bytes of a cached one. Each run and each report is
# bounded in time.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
scripts/install-deps.sh git diffoscope-minimal locales

repo=$PWD
version=$(orbitrax_version)
base=$(mkdir -p "${BUILD_DIR:-build-release-test}" && cd "${BUILD_DIR:-build-release-test}" && pwd)
run_seconds=${RELEASE_RUN_SECONDS:-1800}
report_seconds=${RELEASE_REPORT_SECONDS:-600}

# --- The notice check catches what it is for -------------------------------
# A site notice that lacks one runtime library, and a package holding a
# library and missing a dependency, each named by the check.
expect_fault() {  # WHAT EXPECTED-LINE COMMAND...
  local what=$1 expected=$2 out
  shift 2
  if out=$("$@" 2>&1); then
    echo "release-test: the notice check passed $what" >&2
    exit 1
  fi
  grep -qF "$expected" <<<"$out" || {
    echo "release-test: for $what the notice check said: $out" >&2
    exit 1
  }
}
checks=$base/notice-checks
rm -rf "$checks"
mkdir -p "$checks"
OMP_NUM_THREADS=${JOBS:-$(nproc)} WEB_BUILD_DIR="$checks/site" WEB_CMAKE_DIR="$base/web-cmake" \
  scripts/web-build.sh >"$checks/web-build.log" 2>&1 || {
  tail -n 40 "$checks/web-build.log"
  exit 1
}
scripts/notice-check.sh web "$checks/site" "$base/web-cmake"
sed '/^libc++abi,/,/^$/d' "$checks/site/NOTICE.txt" >"$checks/NOTICE.txt"
expect_fault "a notice without libc++abi" "ships libc++abi-noexcept.a" \
  scripts/notice-check.sh web "$checks/site" "$base/web-cmake" "$checks/NOTICE.txt"
# A package of one program that needs the C library, carrying a library of
# its own, and depending on nothing.
package=$checks/package
mkdir -p "$package/DEBIAN" "$package/usr/lib/orbitrax" "$package/usr/share/doc/orbitrax"
printf 'Package: orbitrax\nVersion: %s\nArchitecture: amd64\nMaintainer: %s\nDescription: %s\n' \
  "$version" "nobody <nobody@invalid>" "a stand-in" >"$package/DEBIAN/control"
cp /usr/bin/true "$package/usr/lib/orbitrax/program"
cp "$(readlink -f /lib/x86_64-linux-gnu/libz.so.1)" "$package/usr/lib/orbitrax/libz.so.1"
cp debian/copyright "$package/usr/share/doc/orbitrax/copyright"
dpkg-deb -Zgzip --build "$package" "$checks/broken.deb" >/dev/null
expect_fault "a package with a library of its own" "ships the library /usr/lib/orbitrax/libz.so.1" \
  scripts/notice-check.sh deb "$checks/broken.deb"
expect_fault "a package without libc6 in Depends" "needs libc.so.6 (from libc6)" \
  scripts/notice-check.sh deb "$checks/broken.deb"
echo "release-test: the notice check names a missing library and a shipped one"

# --- Two releases ----------------------------------------------------------
# Two clones of the commit, at different depths and names, each run later
# than the other and in another time zone, locale and umask.
first=$base/one/orbitrax
second=$base/second-run/deeper/orbitrax-again
# The second run's locale is a real one, compiled into a folder of the test's own.
locales=$base/locales
mkdir -p "$locales"
[ -d "$locales/fr_FR.UTF-8" ] || localedef -i fr_FR -f UTF-8 "$locales/fr_FR.UTF-8"
commit=$(git rev-parse HEAD)
rm -rf "$base/one" "$base/second-run"
run() {  # CLONE TZ LOCALE UMASK
  local clone=$1
  echo "release-test: release in $clone (TZ=$2, LC_ALL=$3, umask $4)"
  (umask "$4" && mkdir -p "$(dirname "$clone")" && git clone -q --no-local "$repo" "$clone" &&
     cd "$clone" && git checkout -q --detach "$commit" && TZ=$2 LOCPATH=$locales LC_ALL=$3 LANG=$3 \
     timeout "$run_seconds" scripts/release.sh >"$clone.log" 2>&1) || {
    tail -n 40 "$clone.log"
    echo "release-test: the release in $clone failed" >&2
    exit 1
  }
}
started=$SECONDS
run "$first" UTC C.UTF-8 022
first_seconds=$((SECONDS - started))
run "$second" Pacific/Kiritimati fr_FR.UTF-8 077
echo "release-test: the first release took $first_seconds s," \
  "the second $((SECONDS - started - first_seconds)) s"

one=$first/dist/release/$version
two=$second/dist/release/$version
(cd "$one" && ls -l --time-style=+ | sed 1d)
if cmp -s "$one/SHA256SUMS" "$two/SHA256SUMS"; then
  cat "$one/SHA256SUMS"
  echo "release-test: both releases are the same, byte for byte"
  exit 0
fi
diff "$one/SHA256SUMS" "$two/SHA256SUMS" || true
while read -r _ name; do
  if ! cmp -s "$one/$name" "$two/$name"; then
    echo "release-test: $name differs:"
    timeout "$report_seconds" diffoscope --no-progress --max-report-size 150000 \
      --max-diff-block-lines 40 --exclude-directory-metadata=no "$one/$name" "$two/$name" || true
  fi
done <"$one/SHA256SUMS"
echo "release-test: the two releases differ" >&2
exit 1
