#!/usr/bin/env bash
# Installs the game into a scratch prefix and starts it through the installed launcher from another folder.
#
#   tests/install-test.sh CMAKE BUILD_DIR
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -uo pipefail
cmake=$1
build_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A space in the prefix catches a launcher that does not quote its paths.
prefix="$scratch/some prefix"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! "$cmake" --install "$build_dir" --prefix "$prefix" >"$scratch/install.log"; then
  cat "$scratch/install.log"
  fail "cmake --install"
fi
for file in games/orbitrax lib/games/orbitrax/orbitrax \
            share/games/orbitrax/bitmaps/welcome.bmp share/games/orbitrax/sounds/laser.wav \
            share/applications/orbitrax.desktop share/pixmaps/orbitrax.xpm \
            share/icons/hicolor/32x32/apps/orbitrax.png share/icons/hicolor/64x64/apps/orbitrax.png \
            share/metainfo/org.orbitrax.orbitrax.metainfo.xml share/man/man6/orbitrax.6; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/games/orbitrax" ] || fail "the launcher is not executable"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/orbitrax.desktop" || fail "desktop entry"
fi
grep -qx 'Exec=orbitrax' "$prefix/share/applications/orbitrax.desktop" ||
  fail "the desktop entry does not start the launcher"

mkdir "$scratch/elsewhere" && cd "$scratch/elsewhere" || exit 1
launch() {  # AUDIO_DRIVER COMMAND...: runs the game headless; output in out.txt and err.txt
  local audio=$1
  shift
  # The subshell keeps bash's own note about a killed command out of the log.
  (SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=$audio "$@" >out.txt 2>err.txt; exit $?) 2>/dev/null
}

# Only the real program knows this message, and it prints it before it loads
# anything: proof that the launcher found and ran it.
launch no-such-audio-driver "$prefix/games/orbitrax"
status=$?
[ "$status" -eq 1 ] || fail "with no audio device: exit status $status, not 1"
[ "$(cat out.txt)" = "Sorry! Couldn't set up the audio. I'm afraid I can't continue." ] ||
  fail "with no audio device it printed: $(cat out.txt)"

# With every driver at hand it loads all its pictures and then waits on the
# welcome screen for ever, so only the time limit ends it. A missing picture
# would end it at once with status 1 and the file's name. The time limit's
# SIGTERM ends the game at once; timeout then reports 124.
launch dummy timeout -k 5 3 "$prefix/games/orbitrax"
status=$?
[ "$status" -eq 124 ] || fail "the installed game ended with status $status: $(cat err.txt)"
grep -q 'bitmaps/' err.txt && fail "the installed game missed a picture: $(cat err.txt)"

# Started by name through a link on the PATH, as from /usr/local/bin: the
# launcher must look past the link for its folders.
ln -s "$prefix/games/orbitrax" "$scratch/elsewhere/orbitrax"
PATH="$scratch/elsewhere:$PATH" launch no-such-audio-driver orbitrax
status=$?
[ "$status" -eq 1 ] && grep -q "Couldn't set up the audio" out.txt ||
  fail "through a link: exit status $status, output: $(cat out.txt err.txt)"

[ "$failures" -eq 0 ]
