#!/usr/bin/env bash
# Configures and builds Orbitrax into build/ (or the folder in $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DORBITRAX_WERROR=ON "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
