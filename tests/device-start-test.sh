#!/usr/bin/env bash
# Checks the device bundle's start script: started through a symbolic link from another folder, it
# runs the program from the bundle's folder through the carried loader, and sets SDL's device
# variables only where the caller has not; whatever the bundle's folder is called, and started as
# ./start, by its full path or as `sh start`, with or without a PATH, the program gets its
# libraries from the bundle's lib/ and nowhere else; and a folder too deep for the loader or one
# that cannot run programs is named in one line, with status 1.
#
#   device-start-test.sh START_TEMPLATE
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
template=$1
scratch=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$scratch"' EXIT

# A bundle whose loader is a stand-in that records how it was started.
bundle=$scratch/where/the/bundle/lies
mkdir -p "$bundle/lib" "$scratch/elsewhere" "$scratch/bin"
sed 's/@LOADER@/ld-stand-in/' "$template" > "$bundle/start"
chmod +x "$bundle/start"
cat > "$bundle/lib/ld-stand-in" <<'STANDIN'
#!/bin/sh
{
  echo "cwd=$(pwd)"
  echo "args=$*"
  for name in SDL_VIDEODRIVER SDL_FBDEV SDL_NOMOUSE SDL_AUDIODRIVER; do
    eval "set=\${$name+yes}"
    eval "echo \"$name=\${$name-}(\${set:-unset})\""
  done
} > "$RECORD"
STANDIN
chmod +x "$bundle/lib/ld-stand-in"
ln -s "$bundle/start" "$scratch/bin/orbitrax"

fail=0
expect() {  # record line, what it must be
  if ! grep -qxF -- "$2" "$scratch/record"; then
    echo "expected '$2' in:"; cat "$scratch/record"; fail=1
  fi
}

# Nothing set by the caller: the device's defaults.
(cd "$scratch/elsewhere" && env -u SDL_VIDEODRIVER -u SDL_FBDEV -u SDL_NOMOUSE -u SDL_AUDIODRIVER \
  RECORD="$scratch/record" "$scratch/bin/orbitrax")
real_bundle=$(cd "$bundle" && pwd -P)
expect cwd "cwd=$real_bundle"
expect args "args=--library-path lib ./orbitrax"
expect video "SDL_VIDEODRIVER=fbcon(yes)"
expect fbdev "SDL_FBDEV=/dev/fb0(yes)"
expect mouse "SDL_NOMOUSE=1(yes)"
expect audio "SDL_AUDIODRIVER=dsp(yes)"

# The caller's own settings stay, an empty one included.
(cd / && env -u SDL_NOMOUSE SDL_VIDEODRIVER=directfb SDL_FBDEV= SDL_AUDIODRIVER=dummy \
  RECORD="$scratch/record" "$scratch/bin/orbitrax")
expect cwd "cwd=$real_bundle"
expect video "SDL_VIDEODRIVER=directfb(yes)"
expect fbdev "SDL_FBDEV=(yes)"
expect mouse "SDL_NOMOUSE=1(yes)"
expect audio "SDL_AUDIODRIVER=dummy(yes)"

# A real bundle: the machine's own loader, and a program that needs a library
# found nowhere but in the bundle's lib/. The loader reads a colon in its
# library path as a separator and expands $ORIGIN, $LIB and $PLATFORM there,
# so a folder name that reached it would lose that library (exit 127).
cc=${CC:-cc}
kit=$scratch/kit
mkdir -p "$kit"
cat > "$kit/mark.c" <<'MARK'
const char *bundle_mark(void) { return "from the bundle"; }
MARK
cat > "$kit/probe.c" <<'PROBE'
#include <stdio.h>
#include <unistd.h>
const char *bundle_mark(void);
int main(void) {
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return 2;
  printf("%s\n%s", bundle_mark(), cwd);
  return 0;
}
PROBE
"$cc" -shared -fPIC -o "$kit/libbundlemark.so" "$kit/mark.c"
"$cc" -o "$kit/probe" "$kit/probe.c" -L"$kit" -lbundlemark
loader=$(readelf -l "$kit/probe" | sed -n 's/.*interpreter: \(.*\)]$/\1/p')
folders=$(mkdir -p "$scratch/folders" && cd "$scratch/folders" && pwd -P)
real_bundle() {  # FOLDER: a bundle of the machine's loader and the probe, made from inside it
  mkdir -p "$1/lib"
  (cd "$1" &&
    sed "s|@LOADER@|$(basename "$loader")|" "$template" > start && chmod +x start &&
    cp "$loader" lib/ && cp "$kit/libbundlemark.so" lib/ && cp "$kit/probe" orbitrax)
}
# Prints what a start printed and its status, ".STATUS" on the last line.
started() {  # FOLDER-TO-START-FROM COMMAND...
  (cd "$1" && shift && "$@" 2>&1; echo ".$?")
}
names=('colon:in:it' '$LIB' '$ORIGIN' '$PLATFORM' 'a space' "a 'quote\"" $'new\nline' $'ends in a newline\n')
for name in "${names[@]}"; do
  real=$folders/$name
  real_bundle "$real"
  for how in inside outside 'sh inside' 'sh outside' 'no PATH' 'sh, no PATH'; do
    case $how in
      inside) out=$(started "$real" ./start) ;;
      outside) out=$(started "$scratch/elsewhere" "$real/start") ;;
      'sh inside') out=$(started "$real" sh start) ;;
      'sh outside') out=$(started "$scratch/elsewhere" sh "$real/start") ;;
      'no PATH') out=$(started "$scratch/elsewhere" env PATH= "$real/start") ;;
      'sh, no PATH') out=$(started "$real" env PATH= "$(type -P sh)" start) ;;
    esac
    if [ "$out" != "from the bundle"$'\n'"$real.0" ]; then
      printf 'folder %q, started %s: got %q\n' "$name" "$how" "$out"
      fail=1
    fi
  done
done

# CASE OUTPUT EXPECTED: what a start that must fail printed, against its one line.
refused() {
  if [ "$2" != "$3"$'\n'".1" ]; then
    printf '%s: expected %q and status 1, got %q\n' "$1" "$3" "$2"
    fail=1
  fi
}

# A folder whose path the loader still takes (4095 bytes) and one a byte deeper.
deep() {  # LENGTH -> makes a bundle whose folder path is LENGTH bytes, prints the command to enter it
  local top=$scratch/deep$1 path parts=() part
  mkdir -p "$top"
  path=$(cd "$top" && pwd -P)
  while [ $((${#path} + 201)) -lt "$1" ]; do
    part=$(printf 'd%.0s' {1..200}); parts+=("$part"); path+=/$part
  done
  part=$(printf 'e%.0s' $(seq $(($1 - ${#path} - 1)))); parts+=("$part")
  (cd "$top" && for part in "${parts[@]}"; do mkdir "$part" && cd "$part"; done && real_bundle .)
  printf 'cd %q' "$top"
  printf ' && cd %q' "${parts[@]}"
}
out=$(eval "$(deep 4095)" && ./start 2>&1; echo ".$?")
if [ "${out%%$'\n'*}" != "from the bundle" ] || [ "${out: -2}" != ".0" ]; then
  printf 'a folder 4095 bytes deep: got %q\n' "${out:0:200}"; fail=1
fi
out=$(eval "$(deep 4096)" && sh start 2>&1; echo ".$?")
refused 'a folder 4096 bytes deep' "$out" \
  "Orbitrax: the game's folder lies 4096 bytes deep, past the 4095 the loader takes; move it up"

# A folder the kernel runs nothing from: the loader without its execute bits,
# and, where this machine lets a test mount, a file system mounted noexec.
plain=$folders/plain
real_bundle "$plain"
chmod a-x "$plain/lib/$(basename "$loader")"
refused 'a loader that cannot be run' "$(started "$scratch/elsewhere" "$plain/start")" \
  "Orbitrax: cannot run programs from $plain (mounted noexec?)"
chmod a+x "$plain/lib/$(basename "$loader")"
if unshare -m true 2>/dev/null; then
  mkdir "$scratch/card"
  out=$(unshare -m bash -c 'mount -t tmpfs -o noexec card "$1" && cp -r "$2"/. "$1" &&
    cd "$1" && sh start 2>&1; echo ".$?"' - "$scratch/card" "$plain" 2>&1)
  refused 'a card mounted noexec' "$out" "Orbitrax: cannot run programs from $scratch/card (mounted noexec?)"
fi

# A link to the script cannot be followed without readlink: said so, not run from the wrong folder.
out=$(started "$scratch/elsewhere" env PATH= "$(type -P sh)" "$scratch/bin/orbitrax")
refused 'a link with no PATH' "$out" \
  "Orbitrax: cannot follow the link $scratch/bin/orbitrax without readlink; run the start script in the game's folder"
exit $fail
