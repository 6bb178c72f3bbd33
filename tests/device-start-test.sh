#!/usr/bin/env bash
# Checks the device bundle's start script: started through a symbolic link from another folder, it
# runs the program from the bundle's folder through the carried loader, and sets SDL's device
# variables only where the caller has not.
#
#   device-start-test.sh START_TEMPLATE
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
expect args "args=--library-path $real_bundle/lib $real_bundle/orbitrax"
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
exit $fail
