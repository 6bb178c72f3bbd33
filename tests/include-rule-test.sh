#!/usr/bin/env bash
# Checks that includes across src point one way: app -> game -> sprite -> platform (and
# Game.h's two pictures of the app), never back; inside platform the top may include any
# room, a room includes its own files and only the rooms below it, and no room includes the
# top; outside platform only a room's public face is included.
#
#   include-rule-test.sh SOURCE_DIR
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
src=$1/src
# The rooms each room of platform may include besides itself.
declare -A below=([assets]="display draw" [audio]="assets display" [display]="" [draw]="display" [input]="")
# Each room's public face: the headers of it that the sprites, the game and the app may include.
declare -A face=(
  [assets]="AssetFile.h MediaHandles.h PictureLoader.h PictureStore.h"
  [audio]="SoundLoader.h SoundPlayer.h"
  [display]="Display.h"
  [draw]="Drawing.h"
  [input]="ControlRecord.h Controls.h"
)
# The folders of src each folder may include besides itself, left to right.
declare -A right=([app]="game sprite platform" [game]="sprite platform" [sprite]="platform"
                  [platform]="")
# The one include against the direction: Game owns the level titles and the font.
exceptions=" game/Game.h:app/VoSplashScreen.h game/Game.h:app/BitmapFont.h "

broken=0
complain() {
  echo "$1"
  broken=1
}
for room in "${!below[@]}"; do
  [[ -n ${face[$room]+set} ]] || complain "platform/$room has no public face in this check's table"
done

while IFS= read -r line; do
  file=${line%%:*}
  target=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"${line#*:}")
  relative=${file#"$src"/}
  [[ $target == */* ]] || continue
  folder=${relative%%/*}
  included=${target%%/*}
  if [[ -z ${right[$folder]+set} ]]; then
    complain "$relative is in a folder this check does not know: add it to the table"
    continue
  fi
  [[ -n ${right[$included]+set} ]] || continue  # not of src
  if [[ $included != "$folder" && " ${right[$folder]} " != *" $included "* ]]; then
    [[ $exceptions == *" $relative:$target "* ]] && continue
    complain "$relative includes $target: $folder may include only $folder${right[$folder]:+ ${right[$folder]}}"
    continue
  fi
  [[ $included == platform ]] || continue

  inner=${target#platform/}
  if [[ $folder != platform ]]; then
    # From above: the top of platform, or a room's public face.
    [[ $inner == */* ]] || continue
    room=${inner%%/*}
    if [[ -z ${face[$room]+set} ]]; then
      complain "$relative includes $target: platform/$room is not in this check's table"
    elif [[ " ${face[$room]} " != *" ${inner#*/} "* ]]; then
      complain "$relative includes $target: outside platform only ${face[$room]} of $room"
    fi
    continue
  fi

  inside=${relative#platform/}
  [[ $inside == */* ]] || continue  # the top may include anything in platform
  room=${inside%%/*}
  if [[ -z ${below[$room]+set} ]]; then
    complain "$relative is in a room this check does not know: add it to the table"
    continue
  fi
  if [[ $inner != */* ]]; then
    complain "$relative includes $target: a room never includes the top of platform"
    continue
  fi
  allowed=" $room ${below[$room]} "
  if [[ $allowed != *" ${inner%%/*} "* ]]; then
    complain "$relative includes $target: $room may include only${allowed% }"
  fi
done < <(grep -rH '^[[:space:]]*#[[:space:]]*include' "$src" --include='*.h' --include='*.cpp')
exit "$broken"
