#!/usr/bin/env bash
# Builds a Release build into build-release/ and runs the benchmark from the
# repository root; exits non-zero when a target is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DORBITRAX_WERROR=ON \
  -DORBITRAX_TESTS=OFF -DORBITRAX_TOOLS=OFF >/dev/null
cmake --build build-release -j "$(nproc)" --target orbitrax-bench
exec build-release/bench/orbitrax-bench
