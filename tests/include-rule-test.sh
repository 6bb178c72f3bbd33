#!/usr/bin/env bash
# Checks that includes in src/platform point one way: the top of platform may
# include any room, a room includes its own files and only the rooms below it
# (audio -> assets -> display), no room includes the top, and platform includes nothing
# of the sprites, the game or the app.
#
#   include-rule-test.sh SOURCE_DIR
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
platform=$1/src/platform
# The rooms each room may include besides itself.
declare -A below=([assets]="display" [audio]="assets display" [display]="" [input]="")

broken=0
while IFS= read -r line; do
  file=${line%%:*}
  target=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"${line#*:}")
  relative=${file#"$platform"/}
  case $target in
    app/* | game/* | sprite/*)
      echo "$relative includes $target: platform includes nothing above it"
      broken=1
      continue ;;
    platform/*) ;;
    *) continue ;;
  esac
  [[ $relative == */* ]] || continue  # the top may include anything in platform
  room=${relative%%/*}
  if [[ -z ${below[$room]+set} ]]; then
    echo "$relative is in a room this check does not know: add it to the table"
    broken=1
    continue
  fi
  inner=${target#platform/}
  if [[ $inner != */* ]]; then
    echo "$relative includes $target: a room never includes the top of platform"
    broken=1
    continue
  fi
  included=${inner%%/*}
  allowed=" $room ${below[$room]} "
  if [[ $allowed != *" $included "* ]]; then
    echo "$relative includes $target: $room may include only" $allowed
    broken=1
  fi
done < <(grep -rH '^[[:space:]]*#[[:space:]]*include' "$platform" --include='*.h' --include='*.cpp')
exit "$broken"
