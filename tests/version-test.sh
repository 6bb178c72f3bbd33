#!/usr/bin/env bash
# Checks that the tree names one version everywhere, and that the check names each place that differs.
#
#   version-test.sh SOURCE_DIR
#
# The tree itself must pass. Then each place that names the version is given
# another one in a scratch copy, and the check must fail and name that file.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
source_dir=$1
check=$source_dir/scripts/version-check.sh

"$check" "$source_dir" || { echo "the tree names more than one version"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
files=(CMakeLists.txt debian/changelog data/orbitrax.6 data/org.orbitrax.orbitrax.metainfo.xml
       NEWS.md web/orbitrax.webmanifest web/index.html)
version=$(sed -n 's/^project(Orbitrax VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
other=9.8.7
broken=0
# Each case: the file given another version, and the file the check must name.
for file in "${files[@]}"; do
  rm -rf "$scratch/tree"
  for copied in "${files[@]}"; do
    mkdir -p "$(dirname "$scratch/tree/$copied")"
    cp "$source_dir/$copied" "$scratch/tree/$copied"
  done
  # Only the first mention: older versions further down are history.
  sed -i "0,/${version//./\\.}/s//$other/" "$scratch/tree/$file"
  if cmp -s "$source_dir/$file" "$scratch/tree/$file"; then
    echo "$file does not name $version"
    broken=1
    continue
  fi
  named=$file
  [ "$file" = CMakeLists.txt ] && named=debian/changelog  # then every other file differs
  if out=$("$check" "$scratch/tree" 2>&1); then
    echo "$file at $other passed the check"
    broken=1
  elif ! grep -q "^version-check: $named names" <<<"$out"; then
    echo "$file at $other: the check did not name $named: $out"
    broken=1
  fi
done
exit "$broken"
