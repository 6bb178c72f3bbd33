#!/usr/bin/env bash
# web-reproducible.sh: the browser build from a copy of the sources elsewhere must be the same.
#
# Usage: scripts/web-reproducible.sh [SITE]
# Compares against SITE (a build-web/ made from this tree, e.g. by scripts/web-build.sh), or
# builds this tree's sources twice, each copy in a folder of its own, under another time zone,
# locale and umask. A visitor's browser fetches anew whatever changed, so a rebuild of the same
# sources must change nothing: the packed file's id and list, the build's folders, the service
# worker's name and every precompressed copy. Prints what differs (with diffoscope, where
# Debian's diffoscope is installed).
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d "${TMPDIR:-/tmp}/orbitrax-web-twice.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The working tree's files as they are, committed or not, in a folder of its own.
copy_sources() {
  mkdir -p "$1"
  git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
    if [ -e "$file" ]; then printf '%s\0' "$file"; fi
  done | xargs -0 cp --parents -t "$1"
}

build_copy() {
  local folder=$1 zone=$2 mask=$3
  copy_sources "$folder"
  (cd "$folder" && umask "$mask" && TZ=$zone LC_ALL=C.UTF-8 WEB_BUILD_DIR=site \
     scripts/web-build.sh >"$folder.log" 2>&1) || { cat "$folder.log"; exit 1; }
}

if [ $# -ge 1 ]; then
  first=$(cd "$1" && pwd)
else
  build_copy "$scratch/one/orbitrax" UTC 022
  first=$scratch/one/orbitrax/site
fi
build_copy "$scratch/second-build/in/another/folder/orbitrax" Pacific/Auckland 077
second=$scratch/second-build/in/another/folder/orbitrax/site

if diff -rq "$first" "$second" >"$scratch/diff" 2>&1; then
  count=$(find "$first" -type f | wc -l)
  echo "The browser build is the same, byte for byte, from two folders ($count files)"
  exit 0
fi
echo "The browser build differs between two folders:"
cat "$scratch/diff"
# The files are long single lines: where they part is the useful news.
(cd "$first" && find . -type f) | while read -r file; do
  if [ -f "$second/$file" ] && ! cmp -s "$first/$file" "$second/$file"; then
    offset=$(cmp "$first/$file" "$second/$file" | sed -n 's/.*byte \([0-9]*\).*/\1/p' || true)
    echo "$file, from byte $offset:"
    echo "  $(tail -c +"$offset" "$first/$file" | head -c 120 | tr -c '[:print:]' '.')"
    echo "  $(tail -c +"$offset" "$second/$file" | head -c 120 | tr -c '[:print:]' '.')"
  fi
done
if command -v diffoscope >/dev/null; then
  diffoscope --exclude-directory-metadata=yes --text - "$first" "$second" || true
fi
exit 1
