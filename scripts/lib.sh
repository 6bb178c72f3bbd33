# lib.sh: what several scripts share, sourced by them: the ARM targets' triplets, the project's version, the cache folder and the sudo prefix.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib

# The GNU triplet of a Debian architecture that the cross builds know; fails on any other.
orbitrax_triplet() {
  case "$1" in
    armhf) echo arm-linux-gnueabihf ;;
    armel) echo arm-linux-gnueabi ;;
    arm64) echo aarch64-linux-gnu ;;
    *) return 1 ;;
  esac
}

# The project's version, as CMakeLists.txt declares it (run from the repository root).
orbitrax_version() {
  sed -n 's/^project(Orbitrax VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt
}

# Where builds that outlive a clone are kept (the device's own SDL, the
# instruction counter's header): $ORBITRAX_CACHE, else the system's cache as
# root (CI), else the user's.
orbitrax_cache() {
  if [ -n "${ORBITRAX_CACHE:-}" ]; then
    echo "$ORBITRAX_CACHE"
  elif [ "$(id -u)" -eq 0 ]; then
    echo /var/cache/orbitrax
  else
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/orbitrax"
  fi
}

# Sets SOURCE_DATE_EPOCH, the time every archive and build carries, to the
# last commit's where the caller has not set it; fails outside a git checkout.
orbitrax_source_date() {
  if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || return 1
  fi
}

# Prefix for commands that need root: empty as root, sudo otherwise.
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
