#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium: the welcome
# picture, level 1, the tank's moves and shot, the end pictures, sound and a
# clean console (tests/web/browser_test.py). Arguments go to the test, e.g.
# --measure 10 for the load time, frame rate and CPU figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh emscripten chromium python3
scripts/web-build.sh
# Bounded: a page that hangs must not hold CI.
timeout 300 python3 tests/web/browser_test.py "${WEB_BUILD_DIR:-build-web}" "$@"
