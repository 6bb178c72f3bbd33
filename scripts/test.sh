#!/usr/bin/env bash
# Sets everything up on Debian 12, builds, runs the test suite, checks that
# the committed pictures and sounds are exactly what the generator makes and
# that every file names its licence (reuse lint).
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
if [ -x build/tools/orbitrax-assetgen ]; then
  scripts/check-assets.sh build/tools/orbitrax-assetgen
fi
scripts/install-deps.sh reuse
reuse lint >/dev/null || { reuse lint; exit 1; }
