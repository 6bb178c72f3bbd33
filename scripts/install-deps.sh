#!/usr/bin/env bash
# Installs every package that building, playing and testing Orbitrax needs on Debian 12.
# Idempotent: installs only what is missing. Works as root or through sudo.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl1.2-dev libsdl-mixer1.2-dev libspeexdsp-dev
  libgtest-dev
  desktop-file-utils
  xvfb
)
# Extra packages a caller may ask for, e.g. "xvfb xdotool" for screenshots.
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# The sudo prefix.
source "$(dirname "$0")/lib.sh"
# A fresh desktop often runs its automatic updates just after boot, holding
# the package manager's locks for minutes. apt-get waits for the dpkg lock by
# itself when told to; a held lists or cache lock fails at once, so the whole
# step is tried again until the same deadline.
lock_wait_seconds=${APT_LOCK_WAIT_SECONDS:-900}
deadline=$((SECONDS + lock_wait_seconds))
apt_get() {
  local log status
  log=$(mktemp)
  while :; do
    status=0
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get \
      -o DPkg::Lock::Timeout="$((deadline > SECONDS ? deadline - SECONDS : 0))" "$@" 2>"$log" || status=$?
    if [ "$status" -eq 0 ] || ! grep -q "Could not get lock\|Unable to lock\|is another process using it" "$log" ||
       [ "$SECONDS" -ge "$deadline" ]; then
      cat "$log" >&2
      rm -f "$log"
      return "$status"
    fi
    echo "Waiting for another package manager to finish..." >&2
    sleep 5
  done
}
echo "Installing: ${missing[*]}"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
