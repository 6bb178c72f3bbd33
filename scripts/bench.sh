#!/usr/bin/env bash
# Runs the benchmark: the desktop figures (a Release build in build-release/, from the repository root) and the device's instruction counts.
#
#   scripts/bench.sh            # both sections
#   scripts/bench.sh desktop    # the desktop section: wall-clock ratios against a bare SDL loop, Xvfb for the display path
#   scripts/bench.sh device     # the device section (scripts/device-counts.sh): start-up and a level frame in guest instructions
#
# Exits 1 when a ratio misses its target.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
section=${1:-all}
case "$section" in
  all|desktop|device) ;;
  *) echo "usage: $0 [desktop|device]" >&2; exit 2 ;;
esac
status=0
if [ "$section" != device ]; then
  scripts/install-deps.sh xvfb
  cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DORBITRAX_WERROR=ON \
    -DORBITRAX_TESTS=OFF -DORBITRAX_TOOLS=OFF >/dev/null
  cmake --build build-release -j "$(nproc)" --target orbitrax-bench
  build-release/bench/orbitrax-bench || status=1
fi
if [ "$section" != desktop ]; then
  scripts/device-counts.sh || status=1
fi
exit $status
