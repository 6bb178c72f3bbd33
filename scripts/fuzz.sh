#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a
# bounded time, starting from its committed seed corpus.
#
#   scripts/fuzz.sh [SECONDS-PER-TARGET] [TARGET...]
#
# Default: 25 seconds each for PictureFuzz, SoundFuzz, WidthTableFuzz,
# ButtonFuzz and DrawingFuzz. New inputs are kept in build-fuzz/corpus/TARGET (the seeds stay
# as committed); a finding stops the run with the input saved in
# build-fuzz/findings/ and a non-zero status.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-25}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(PictureFuzz SoundFuzz WidthTableFuzz ButtonFuzz DrawingFuzz)

scripts/install-deps.sh clang-14 libclang-rt-14-dev
# Absolute, since a target may change its working folder.
build_dir=$(mkdir -p "${BUILD_DIR:-build-fuzz}" && cd "${BUILD_DIR:-build-fuzz}" && pwd)
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build_dir" -DORBITRAX_FUZZ=ON -DORBITRAX_TESTS=OFF \
  -DORBITRAX_BENCH=OFF -DORBITRAX_TOOLS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target "${targets[@]}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The targets write their scratch files below the build folder, emptied each time.
export TMPDIR=$build_dir/tmp
rm -rf "$TMPDIR" && mkdir -p "$TMPDIR"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build_dir/findings"
for target in "${targets[@]}"; do
  corpus=$build_dir/corpus/$target
  log=$build_dir/$target.log
  mkdir -p "$corpus"
  rm -f "$build_dir/findings/$target-"*
  echo "== $target: $seconds s"
  status=0
  "$build_dir/tests/fuzz/$target" "$corpus" "$PWD/tests/fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
    -artifact_prefix="$build_dir/findings/$target-" -print_final_stats=1 >"$log" 2>&1 || status=$?
  grep -E "^(#[0-9]+ +(INITED|DONE)|stat::number_of_executed_units|stat::peak_rss_mb)" "$log" || true
  if [ "$status" -ne 0 ] || ls "$build_dir/findings/$target-"* >/dev/null 2>&1; then
    tail -n 60 "$log" >&2
    echo "$target failed (status $status); see $log and $build_dir/findings/" >&2
    exit 1
  fi
done
