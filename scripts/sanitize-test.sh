#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# and runs the whole test suite there, soak test and leak checking included.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=build-asan scripts/build.sh -DORBITRAX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
  -DORBITRAX_BENCH=OFF -DORBITRAX_TOOLS=OFF

# Any finding fails the test that made it: ASan and LSan end the process with
# an error status, and UBSan is built not to recover.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The program's own leaks still count; libX11's do not (see the file).
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
