#!/usr/bin/env bash
# Regenerates every picture, sound and icon into a scratch folder and fails if
# any byte differs from the committed bitmaps/, sounds/, data/icons/ and the
# browser's web/pictures/ and web/icons/.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
generator=${1:-build/tools/orbitrax-assetgen}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$generator" "$scratch"
if diff -r bitmaps "$scratch/bitmaps" >/dev/null && diff -r sounds "$scratch/sounds" >/dev/null &&
   diff -r data/icons "$scratch/icons" >/dev/null &&
   diff -r web/pictures "$scratch/web/pictures" >/dev/null &&
   diff -r web/icons "$scratch/web/icons" >/dev/null; then
  echo "assets: committed files match the generator"
else
  echo "assets: the committed files differ from what the generator makes:" >&2
  diff -rq bitmaps "$scratch/bitmaps" >&2 || true
  diff -rq sounds "$scratch/sounds" >&2 || true
  diff -rq data/icons "$scratch/icons" >&2 || true
  diff -rq web/pictures "$scratch/web/pictures" >&2 || true
  diff -rq web/icons "$scratch/web/icons" >&2 || true
  exit 1
fi
