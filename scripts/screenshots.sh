#!/usr/bin/env bash
# Renders every picture screen and a busy level frame headlessly into docs/screenshots/ as PNG.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh imagemagick
scripts/build.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build/tools/screenshots/orbitrax-screenshots "$scratch" >/dev/null
mkdir -p docs/screenshots
for bmp in "$scratch"/*.bmp; do
  name=$(basename "$bmp" .bmp)
  # Doubled in size, pixel for pixel, so the art reads on a desktop screen.
  convert "$bmp" -scale 200% -strip "docs/screenshots/$name.png"
done
ls docs/screenshots
