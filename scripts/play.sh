#!/usr/bin/env bash
# Sets everything up on Debian 12, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/orbitrax
