#!/usr/bin/env bash
# Sets everything up on Debian 12, builds the game and starts it.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Only the game: the tests, the benchmark and the tools wait for scripts/test.sh.
BUILD_TARGETS=orbitrax scripts/build.sh
exec build/orbitrax
