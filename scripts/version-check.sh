#!/usr/bin/env bash
# Checks that every file that names the project's version names the one in CMakeLists.txt.
#
#   scripts/version-check.sh [ROOT]
#
# ROOT is a source tree (the repository by default). Prints one line for each
# file whose version differs or cannot be found, and fails if there is any.
# The device bundle's metadata is made from CMakeLists.txt when the bundle is
# made, so it has nothing to check here.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "${1:-$(dirname "$0")/..}"

version=$(orbitrax_version)
if [ -z "$version" ]; then
  echo "version-check: CMakeLists.txt declares no version" >&2
  exit 1
fi

# Each place: the file and a sed program that prints the version it names first.
places=(
  "debian/changelog|1s/^orbitrax (\([^)]*\)).*/\1/p"
  "data/orbitrax.6|s/^\.TH ORBITRAX 6 \"[^\"]*\" \"Orbitrax \([^\"]*\)\".*/\1/p"
  "data/org.orbitrax.orbitrax.metainfo.xml|s/.*<release version=\"\([^\"]*\)\".*/\1/p"
  "NEWS.md|s/^## \([0-9][^ ]*\)\$/\1/p"
  "web/orbitrax.webmanifest|s/^ *\"version\": \"\([^\"]*\)\",\$/\1/p"
  "web/index.html|s/.*<span id=\"version\">\([^<]*\)<\/span>.*/\1/p"
)
status=0
for place in "${places[@]}"; do
  file=${place%%|*}
  found=$(sed -n "${place#*|}" "$file" 2>/dev/null | head -n 1)
  if [ "$found" != "$version" ]; then
    echo "version-check: $file names ${found:-no version}, CMakeLists.txt $version" >&2
    status=1
  fi
done
exit "$status"
