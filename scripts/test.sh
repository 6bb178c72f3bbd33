#!/usr/bin/env bash
# Sets everything up on Debian 12, builds, runs the test suite and checks that
# the committed pictures and sounds are exactly what the generator makes.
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
