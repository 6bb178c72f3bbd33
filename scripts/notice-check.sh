#!/usr/bin/env bash
# Checks that an artifact's notice names every third-party library the artifact ships.
#
#   scripts/notice-check.sh web SITE CMAKE_TREE [NOTICE]
#   scripts/notice-check.sh deb PACKAGE.deb [COPYRIGHT]
#
# web: the site's program is linked again from the browser build's CMake tree
# with the linker tracing every archive member it takes; each runtime library
# a member came from, the JavaScript runtime, and the browser's SDL port when
# the script holds it, must be on a "libraries:" line of the notice
# (SITE/NOTICE.txt, or NOTICE), every licence file it names must be in the
# site, and the emscripten version it names must be the installed one.
# deb: the package must hold no shared library (what the program loads comes
# from the packages it depends on): every library its programs need must come
# from a package on its Depends line, and its copyright file (or COPYRIGHT)
# must be the source's, saying Zlib.
# Prints one line for each fault and fails if there is any.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

status=0
fault() {
  echo "notice-check: $*" >&2
  status=1
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

check_web() {  # SITE CMAKE_TREE [NOTICE]
  local site tree notice
  site=$(cd "$1" && pwd)
  tree=$(cd "$2" && pwd)
  notice=${3:-$site/NOTICE.txt}
  [ -f "$notice" ] || { fault "the site has no NOTICE.txt"; return; }
  local listed
  listed=" $(sed -n 's/^ *libraries: *//p' "$notice" | tr '\n' ' ') "

  # The link, again, into the scratch folder: the same command CMake runs.
  local command
  command=$(sed "s| -o orbitrax.js | -o $scratch/orbitrax.js -Wl,--trace |" \
                "$tree/CMakeFiles/orbitrax.dir/link.txt")
  (cd "$tree" && NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} $command) \
    >"$scratch/trace.txt" 2>&1 || { cat "$scratch/trace.txt" >&2; fault "the link failed"; return; }
  local archive base
  # Members are printed as ARCHIVE(MEMBER); the project's own archive is the game.
  for archive in $(sed -n 's/^\(.*\.a\)(.*/\1/p' "$scratch/trace.txt" | sort -u); do
    [ "$archive" = liborbitrax_core.a ] && continue
    base=$(basename "$archive" .a)
    base=${base%%-*}
    [[ $listed == *" $base "* ]] ||
      fault "the site ships $(basename "$archive"), which its notice does not list"
  done
  [[ $listed == *" javascript "* ]] || fault "the notice does not list the JavaScript runtime"
  if grep -q 'function _SDL_SetVideoMode' "$site/orbitrax.js" &&
     [[ $listed != *" sdl-port "* ]]; then
    fault "the site ships the browser's SDL port, which its notice does not list"
  fi

  local file
  for file in $(grep -o 'licenses/[A-Za-z0-9._-]*' "$notice" | sort -u); do
    [ -s "$site/$file" ] || fault "the notice names $file, which the site lacks"
  done
  local installed
  installed=$(dpkg-query -W -f='${Version}' emscripten)
  if grep -o 'source package emscripten [^ ,]*' "$notice" | grep -vq " $installed\$"; then
    fault "the notice names another emscripten than the installed $installed"
  fi
}

check_deb() {  # PACKAGE [COPYRIGHT]
  local deb=$1 tree=$scratch/deb
  dpkg-deb -x "$deb" "$tree"
  local depends
  depends=" $(dpkg-deb -f "$deb" Depends | sed 's/([^)]*)//g; s/[,|]/ /g') "
  local file needed library package
  while IFS= read -r -d '' file; do
    head -c 4 "$file" | grep -q $'^\x7fELF' || continue
    if readelf -d "$file" | grep -q '(SONAME)' || [[ $file == *.so* ]]; then
      fault "the package ships the library ${file#"$tree"}"
    fi
    for needed in $(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
      library=$(ldconfig -p | sed -n "s/^[[:space:]]*$needed (.*x86-64.*) => //p" | head -n 1)
      package=$(dpkg -S "${library:-/nonexistent}" "$(readlink -f "${library:-/nonexistent}")" \
                  2>/dev/null | sed 's/[:,].*//' | head -n 1 || true)
      if [ -z "$package" ] || [[ $depends != *" $package "* ]]; then
        fault "${file#"$tree"} needs $needed${package:+ (from $package)}," \
              "which no Depends entry gives"
      fi
    done
  done < <(find "$tree" -type f -print0)
  local copyright=${2:-$tree/usr/share/doc/orbitrax/copyright}
  cmp -s "$copyright" "$root/debian/copyright" ||
    fault "the package's copyright file is not debian/copyright"
  grep -qx 'License: Zlib' "$copyright" || fault "the package's copyright file does not say Zlib"
}

case ${1:-} in
  web) [ $# -ge 3 ] || { echo "usage: $0 web SITE CMAKE_TREE [NOTICE]" >&2; exit 2; }
       check_web "$2" "$3" "${4:-}" ;;
  deb) [ $# -ge 2 ] || { echo "usage: $0 deb PACKAGE.deb [COPYRIGHT]" >&2; exit 2; }
       check_deb "$2" "${3:-}" ;;
  *) echo "usage: $0 web SITE CMAKE_TREE [NOTICE] | deb PACKAGE.deb [COPYRIGHT]" >&2; exit 2 ;;
esac
exit "$status"
