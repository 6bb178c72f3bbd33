#!/usr/bin/env bash
# The benchmark's device section: start-up and a level frame counted in guest instructions under qemu-user on an ARMv5 core (armel, ARM926).
#
#   scripts/device-counts.sh      # run by scripts/bench.sh; exits 1 when a target is missed
#
# A wall-clock figure under emulation on a shared machine is noise; an
# instruction count is not. tools/icount/icount.c is a TCG plugin that counts
# the instructions of the guest's main thread, and tools/icount/marks.c,
# preloaded, marks main, the media layer's start (SDL_Init, Mix_OpenAudio,
# SDL_SetVideoMode) and SDL_Flip, and ends the run after the first flip.
# Four bundles are started the way the device's start script starts them
# (the carried loader, lib/ as the library path, the bundle's folder as the
# working directory), on SDL's dummy drivers:
#   - the lean bundle (scripts/bundle.sh armel), pictures in the screen's 5-6-5 format;
#   - the same with the tree's 24-bit pictures, which the program converts as it loads them;
#   - the bundle with Debian's packaged SDL (scripts/bundle.sh armel packaged), the before figure;
#   - a bare probe (tools/icount/probe.c) bundled the lean way.
# Exec to the first flip of the welcome picture is split into the dynamic
# loader (exec to main), the media layer's start, the program's own loading
# (the rest) and the flip. One level frame in the busiest state
# (orbitrax-bench --marked-level-frames, on the lean libraries) is set
# against the probe's blit and flip. The loading of one second of sound at a
# few rates (orbitrax-bench --marked-sound-load) is printed beside them, with
# no target. Every count is taken twice, and the two must agree (to within 1
# in 10,000: see twice() below).
#
# Targets: lean start-up <= 0.6 x the packaged bundle's, and <= 0.5 x the
# same bundle's with the tree's pictures; one level frame <= 3.0 x the
# probe's blit and flip.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

arch=armel
triplet=$(orbitrax_triplet "$arch")
cpu=arm926
jobs=${JOBS:-$(nproc)}
cache=$(orbitrax_cache)
scripts/install-deps.sh qemu-user gcc "gcc-$triplet" "g++-$triplet" xz-utils dpkg-dev >&2
work=$(mkdir -p "build-$arch/device-counts" && cd "build-$arch/device-counts" && pwd)

# The plugin's one header, from Debian's qemu source package (the same
# version as the qemu that loads the plugin), kept in the cache.
qemu_source=$(apt-get source --print-uris qemu 2>/dev/null | awk '{print $2}' | grep '\.orig\.tar\.' || true)
if [ -z "$qemu_source" ]; then
  scripts/lean-sdl.sh "$arch" >/dev/null  # adds the deb-src entry when there is none
  qemu_source=$(apt-get source --print-uris qemu | awk '{print $2}' | grep '\.orig\.tar\.')
fi
header_dir=$cache/source/${qemu_source%.orig.tar.*}-plugin-header
if [ ! -f "$header_dir/qemu-plugin.h" ]; then
  download=$(mktemp -d "$cache/source/.qemu.XXXXXX")
  apt_options=()
  if [ "$(id -u)" -eq 0 ]; then apt_options+=(-o APT::Sandbox::User=root); fi
  (cd "$download" && apt-get "${apt_options[@]}" -q source --download-only qemu >/dev/null &&
    tar -xf "$qemu_source" --wildcards '*/include/qemu/qemu-plugin.h')
  mkdir -p "$header_dir"
  cp "$download"/*/include/qemu/qemu-plugin.h "$header_dir/"
  rm -rf "$download"
fi
gcc -O2 -Wall -Wextra -Werror -shared -fPIC -fvisibility=hidden -I"$header_dir" \
  -o "$work/libicount.so" tools/icount/icount.c
"$triplet-gcc" -O2 -Wall -Wextra -Werror -shared -fPIC -o "$work/marks.so" tools/icount/marks.c

# The three bundles.
version=$(orbitrax_version)
scripts/bundle.sh "$arch" >&2
scripts/bundle.sh "$arch" packaged >&2
lean_bundle=build-$arch/bundle/stage/orbitrax-$version-$arch
packaged_bundle=build-$arch/bundle-packaged/stage/orbitrax-$version-$arch
lean_sysroot=build-$arch/lean-sysroot
tree_pictures_bundle=$work/tree-pictures-bundle
rm -rf "$tree_pictures_bundle"
cp -r "$lean_bundle" "$tree_pictures_bundle"
rm -rf "$tree_pictures_bundle/bitmaps"
cp -r bitmaps "$tree_pictures_bundle/"
probe_bundle=$work/probe-bundle
rm -rf "$probe_bundle"
mkdir -p "$probe_bundle/bitmaps"
"$triplet-gcc" -O2 -Wall -Wextra -Werror -D_GNU_SOURCE=1 -D_REENTRANT \
  -I"$lean_sysroot/usr/include/SDL" -o "$probe_bundle/probe" tools/icount/probe.c \
  -L"$lean_sysroot/usr/lib/$triplet" -lSDL_mixer -lSDL
"$triplet-strip" "$probe_bundle/probe"
cp -r "$lean_bundle/lib" "$probe_bundle/"
cp bitmaps/welcome.bmp "$probe_bundle/bitmaps/"

# The level frames: the benchmark program, on the lean libraries.
bench_build=$work/bench
cmake -S . -B "$bench_build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$arch.cmake" \
  -DORBITRAX_SYSROOT="$PWD/$lean_sysroot" -DCMAKE_BUILD_TYPE=Release -DORBITRAX_WERROR=ON \
  -DORBITRAX_TESTS=OFF -DORBITRAX_TOOLS=OFF -DORBITRAX_BENCH=ON >/dev/null
cmake --build "$bench_build" -j "$jobs" --target orbitrax-bench >&2

# Runs a program under the counter and prints its marks, "N COUNT" a line.
counted() {  # FOLDER FLIPS [-L SYSROOT] PROGRAM ARGS...
  local folder=$1 flips=$2 log
  shift 2
  log=$(mktemp "$work/log.XXXXXX")
  (cd "$folder" && env -i PATH=/usr/bin:/bin qemu-arm -cpu "$cpu" -plugin "$work/libicount.so" \
    -d plugin -D "$log" -E LD_PRELOAD="$work/marks.so" -E ICOUNT_FLIPS="$flips" \
    -E SDL_VIDEODRIVER=dummy -E SDL_AUDIODRIVER=dummy "$@" >/dev/null 2>&1) || {
    echo "device-counts: $* in $folder failed" >&2
    exit 1
  }
  sed -n 's/^icount mark //p' "$log"
  rm -f "$log"
}
bundled() {  # FOLDER FLIPS PROGRAM: started as the start script starts it
  counted "$1" "$2" ./lib/ld-linux.so.3 --library-path lib "./$3"
}

# Start-up split: "loader media own flip total" from the marks of one run.
split_start() {
  awk '$1 == 1 && !main { main = $2 }
       $1 % 2 == 0 && $1 >= 2 && $1 <= 6 && !flipped { began = $2 }
       $1 % 2 == 1 && $1 >= 3 && $1 <= 7 && !flipped { media += $2 - began }
       $1 == 8 && !flipped { flipStart = $2 }
       $1 == 9 && !flipped { flipped = 1; flipEnd = $2 }
       END { print main, media, flipStart - main - media, flipEnd - flipStart, flipEnd }'
}
# The Nth span between marks A and B.
span() {  # A B N
  awk -v a="$1" -v b="$2" -v n="$3" '$1 == a { start = $2 } $1 == b && ++seen == n { print $2 - start; exit }'
}

# Runs a count twice and prints the first. The main thread's count is the
# same in every run but for SDL_OpenAudio's hand-over to the new audio thread:
# whether the thread has already started when the main thread waits for it
# changes the lock's path by a few hundred instructions. So two runs must
# agree in every figure to within 1 in 10,000 of the run's largest figure
# (its total); the largest gap is reported.
spread_file=$work/spread
: > "$spread_file"
twice() {  # LABEL COMMAND...
  local first second
  first=$("${@:2}")
  second=$("${@:2}")
  if ! awk -v a="$first" -v b="$second" -v label="$1" -v out="$spread_file" 'BEGIN {
      n = split(a, x, " "); m = split(b, y, " ")
      if (n != m || n == 0) exit 1
      worst = 0; largest = 0
      for (i = 1; i <= n; i++) if (x[i] > largest) largest = x[i]
      for (i = 1; i <= n; i++) {
        gap = x[i] > y[i] ? x[i] - y[i] : y[i] - x[i]
        if (gap > largest / 10000 + 20) exit 1
        if (gap > worst) worst = gap
      }
      print label ": " worst >> out
    }'; then
    echo "device-counts: $1 differs between two runs: '$first' and '$second'" >&2
    exit 1
  fi
  echo "$first"
}
lean_start() { bundled "$lean_bundle" 1 orbitrax | split_start; }
packaged_start() { bundled "$packaged_bundle" 1 orbitrax | split_start; }
tree_pictures_start() { bundled "$tree_pictures_bundle" 1 orbitrax | split_start; }
probe_start() { bundled "$probe_bundle" 1 probe | split_start; }
probe_frame() { bundled "$probe_bundle" 3 probe | span 10 11 2; }
level_frame() {
  counted . 1000 -L "$PWD/$lean_sysroot" "$bench_build/bench/orbitrax-bench" --marked-level-frames 3 |
    span 12 13 3
}
sound_load() {  # RATE CHANNELS BITS
  counted . 1000 -L "$PWD/$lean_sysroot" "$bench_build/bench/orbitrax-bench" --marked-sound-load "$@" |
    span 14 15 1
}
# The rates a sound's loading is counted at: the mixer's own (no resampling),
# an exact half, and rates the resampler interpolates.
sound_formats=("22050 2 16" "44100 2 16" "48000 2 16" "32000 1 16" "8000 1 8")

echo "device-counts: counting (each twice) under qemu-arm -cpu $cpu..." >&2
read -r l_loader l_media l_own l_flip l_total < <(twice "lean start-up" lean_start)
read -r p_loader p_media p_own p_flip p_total < <(twice "packaged start-up" packaged_start)
read -r t_loader t_media t_own t_flip t_total < <(twice "start-up, 24-bit pictures" tree_pictures_start)
read -r b_loader b_media b_own b_flip b_total < <(twice "probe start-up" probe_start)
probe_blit_flip=$(twice "probe blit and flip" probe_frame)
level=$(twice "level frame" level_frame)
sound_loads=()
for format in "${sound_formats[@]}"; do
  read -r -a words <<<"$format"
  sound_loads+=("$(twice "sound load $format" sound_load "${words[@]}")")
done

millions() { awk -v n="$1" 'BEGIN { printf "%.2f M", n / 1e6 }'; }
row() { printf '%-33s %12s %12s %12s %12s %12s\n' "$@"; }
echo
echo "Device ($arch on $cpu, qemu-user, dummy drivers): guest instructions, exec to the first flip of the welcome picture"
row "" "loader" "media start" "own loading" "flip" "total"
row "lean bundle" "$(millions "$l_loader")" "$(millions "$l_media")" "$(millions "$l_own")" "$(millions "$l_flip")" "$(millions "$l_total")"
row "lean, the tree's 24-bit pictures" "$(millions "$t_loader")" "$(millions "$t_media")" "$(millions "$t_own")" "$(millions "$t_flip")" "$(millions "$t_total")"
row "Debian's packaged SDL (before)" "$(millions "$p_loader")" "$(millions "$p_media")" "$(millions "$p_own")" "$(millions "$p_flip")" "$(millions "$p_total")"
row "bare probe, lean" "$(millions "$b_loader")" "$(millions "$b_media")" "$(millions "$b_own")" "$(millions "$b_flip")" "$(millions "$b_total")"
echo "counts: lean $l_total, lean with 24-bit pictures $t_total, packaged $p_total, probe $b_total; level frame $level, probe blit and flip $probe_blit_flip"
echo
echo "Loading one second of sound through the sound loader (lean libraries): guest instructions"
for i in "${!sound_formats[@]}"; do
  read -r rate channels bits <<<"${sound_formats[$i]}"
  printf '%-30s %12s\n' "$rate Hz, $channels channel(s), $bits bits" "$(millions "${sound_loads[$i]}")"
done
echo "largest gap between two runs, in instructions: $(paste -sd';' "$spread_file" | sed 's/;/; /g')"
echo
status=0
verdict() {  # LABEL RATIO LIMIT
  if awk -v r="$2" -v l="$3" 'BEGIN { exit !(r <= l) }'; then
    printf '%-46s %6.3f   target <= %s   met\n' "$1" "$2" "$3"
  else
    printf '%-46s %6.3f   target <= %s   MISSED\n' "$1" "$2" "$3"
    status=1
  fi
}
verdict "start-up, lean / packaged" "$(awk -v a="$l_total" -v b="$p_total" 'BEGIN { print a / b }')" 0.6
verdict "start-up, 5-6-5 pictures / 24-bit pictures" "$(awk -v a="$l_total" -v b="$t_total" 'BEGIN { print a / b }')" 0.5
verdict "level frame / probe's blit and flip" "$(awk -v a="$level" -v b="$probe_blit_flip" 'BEGIN { print a / b }')" 3.0
exit $status
