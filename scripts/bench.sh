#!/usr/bin/env bash
# Builds a Release build into build-release/ and runs the benchmark from the
# repository root; exits 1 when a ratio misses its target. Xvfb lets the
# benchmark measure the display path under X.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh xvfb
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DORBITRAX_WERROR=ON \
  -DORBITRAX_TESTS=OFF -DORBITRAX_TOOLS=OFF >/dev/null
cmake --build build-release -j "$(nproc)" --target orbitrax-bench
exec build-release/bench/orbitrax-bench
