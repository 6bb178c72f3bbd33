#!/usr/bin/env bash
# Configures and builds Orbitrax into build/ (or the folder in $BUILD_DIR):
# everything, or only the targets named in $BUILD_TARGETS (e.g. "orbitrax").
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
targets=()
for target in ${BUILD_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake -S . -B "$build_dir" -DORBITRAX_WERROR=ON "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"
