#!/usr/bin/env bash
# Checks the device bundle's start script: started through a symbolic link from another folder, it
# runs the program from the bundle's folder through the carried loader, and sets SDL's device
# variables only where the caller has not; and whatever the bundle's folder is called, the
# program gets its libraries from the bundle's lib/ and nowhere else.
#
#   device-start-test.sh START_TEMPLATE
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
template=$1
scratch=$(mktemp -d)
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
names=('colon:in:it' '$LIB' '$ORIGIN' '$PLATFORM' 'a space' "a 'quote\"" $'new\nline' $'ends in a newline\n')
folders=$(mkdir -p "$scratch/folders" && cd "$scratch/folders" && pwd -P)
for name in "${names[@]}"; do
  real=$folders/$name
  mkdir -p "$real/lib"
  sed "s|@LOADER@|$(basename "$loader")|" "$template" > "$real/start"
  chmod +x "$real/start"
  cp "$loader" "$real/lib/"
  cp "$kit/libbundlemark.so" "$real/lib/"
  cp "$kit/probe" "$real/orbitrax"
  # Started by a relative path from inside, and by its full path from elsewhere.
  for how in inside outside; do
    if [ $how = inside ]; then
      out=$(cd "$real" && ./start 2>&1; echo ".$?")
    else
      out=$(cd "$scratch/elsewhere" && "$real/start" 2>&1; echo ".$?")
    fi
    if [ "$out" != "from the bundle"$'\n'"$real.0" ]; then
      printf 'folder %q, started %s: got %q\n' "$name" "$how" "$out"
      fail=1
    fi
  done
done
exit $fail
