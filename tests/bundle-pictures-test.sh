#!/usr/bin/env bash
# Checks the device bundle's pictures: rewritten in the screen's 5-6-5 format, they draw every screen and a busy level frame byte for byte as the tree's pictures do.
#
#   bundle-pictures-test.sh SOURCE_DIR SCREENSHOTS CONVERTER
#
# SCREENSHOTS is orbitrax-screenshots, which draws each picture screen and a
# level frame (the formation, shields, bombs, a shot, the mothership, the
# status line's font) on the 16-bit frame and saves them; CONVERTER is
# orbitrax-pictures565, as scripts/bundle.sh runs it.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
source_dir=$1
screenshots=$2
converter=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

converted=$scratch/converted
mkdir -p "$converted/bitmaps" "$scratch/tree-frames" "$scratch/converted-frames"
cp -r "$source_dir/sounds" "$converted/"
fail=0
for file in "$source_dir"/bitmaps/*; do
  name=${file##*/}
  case $name in
    *.bmp)
      "$converter" "$file" "$converted/bitmaps/$name"
      # 16 bits a pixel with bit-field masks (compression 3), 5-6-5.
      header=$(od -An -tx1 -j28 -N38 "$converted/bitmaps/$name" | tr -d ' \n')
      if [ "${header:0:12}" != 100003000000 ] ||
         [ "${header:52:24}" != 00f80000e00700001f000000 ]; then
        echo "$name: not written as a 5-6-5 picture with masks: $header"; fail=1
      fi ;;
    *) cp "$file" "$converted/bitmaps/" ;;
  esac
done

(cd "$source_dir" && "$screenshots" "$scratch/tree-frames" >/dev/null)
(cd "$converted" && "$screenshots" "$scratch/converted-frames" >/dev/null)
frames=$(cd "$scratch/tree-frames" && ls)
if [ "$(cd "$scratch/converted-frames" && ls)" != "$frames" ] || [ -z "$frames" ]; then
  echo "the two runs drew different screens: '$frames'"; fail=1
fi
for frame in $frames; do
  if ! cmp -s "$scratch/tree-frames/$frame" "$scratch/converted-frames/$frame"; then
    echo "$frame differs when drawn from the converted pictures"; fail=1
  fi
done
exit $fail
