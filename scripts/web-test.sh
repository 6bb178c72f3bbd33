#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium (tests/web/browser_test.py): by
# keys and a gamepad on a desktop, by touch alone at phone sizes, hidden, offline and with each
# of its files blocked; prints the start-up figures, the frame gaps and the cost against a probe
# page built with the same toolchain. Then whole games in headless Firefox ESR, by keys (with its
# frame gaps) and by touch. Screenshots of each size go to build-web-cmake/screens/. Arguments
# go to that test, e.g. --window 4 for longer cost windows. Then the sound rates the browser's
# mixer plays, the local server's test (tests/web/serve_test.py) and the delivery test
# (tests/web/delivery_test.py): transfer, revalidation and updates through that server.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh emscripten chromium firefox-esr python3 git
scripts/web-build.sh
tree=${WEB_CMAKE_DIR:-build-web-cmake}
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
[ -w /usr/share/emscripten/cache ] || export EM_CACHE=${EM_CACHE:-$PWD/$tree/em-cache}
cmake --build "$tree" --target orbitrax_probe
# Bounded: a page that hangs must not hold CI.
timeout 900 python3 tests/web/browser_test.py "${WEB_BUILD_DIR:-build-web}" "$tree/probe" \
  --screens "$tree/screens" "$@"
# The browser resamples every sound to its own rate, which is why its build
# leaves out the program's resampler.
timeout 120 python3 tests/web/sound_rates_test.py
timeout 60 python3 tests/web/serve_test.py
timeout 300 python3 tests/web/delivery_test.py "${WEB_BUILD_DIR:-build-web}"
# A rebuild of the same sources in another folder changes no byte the browser fetches.
scripts/web-reproducible.sh "${WEB_BUILD_DIR:-build-web}"
