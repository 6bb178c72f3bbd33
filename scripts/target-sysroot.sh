#!/usr/bin/env bash
# Fills SYSROOT with an ARM target's SDL, SDL_mixer and resampler: Debian's packages and every library they load, unpacked, or the device's own lean build.
#
#   scripts/target-sysroot.sh ARCH SYSROOT          # Debian's packaged SDL and SDL_mixer
#   scripts/target-sysroot.sh ARCH SYSROOT lean     # the lean build of scripts/lean-sdl.sh
#
# Shared by the cross tests and the device bundle, so both build against the
# same libraries. Installs the cross compiler and qemu-user-static. For
# Debian's packages it adds ARCH to dpkg's architectures and updates the
# package lists when apt does not know the target's SDL yet. The sysroot also
# gets links to the cross toolchain's C and C++ runtime, so that qemu-user
# -L SYSROOT finds every library a target program loads.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

arch=$1
sysroot=$2
kind=${3:-packaged}
triplet=$(orbitrax_triplet "$arch") || { echo "usage: $0 armhf|armel|arm64 SYSROOT [lean]" >&2; exit 2; }

scripts/install-deps.sh "g++-$triplet" qemu-user-static

if [ "$kind" = lean ]; then
  lean=$(scripts/lean-sdl.sh "$arch")
  if [ "$(cat "$sysroot/.request" 2>/dev/null)" != "$lean" ]; then
    rm -rf "$sysroot"
    mkdir -p "$sysroot"
    cp -a "$lean/usr" "$sysroot/"
    echo "$lean" > "$sysroot/.request"
  fi
else
  # The target's packages can only be looked up once apt knows the architecture.
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    "${sudo[@]}" dpkg --add-architecture "$arch"
  fi
  if ! apt-cache policy "libsdl1.2debian:$arch" | grep -q 'Candidate: [0-9]'; then
    "${sudo[@]}" apt-get update -qq
  fi
  scripts/unpack-sysroot.sh "$arch" "$sysroot" \
    libsdl1.2-dev libsdl-mixer1.2-dev libspeexdsp-dev libsdl1.2debian libsdl-mixer1.2 libspeexdsp1
fi

# qemu -L looks up the dynamic loader and every library under the sysroot;
# the C and C++ runtime come from the cross toolchain's own folder.
mkdir -p "$sysroot/lib"
for runtime in /usr/"$triplet"/lib/*.so.[0-9]*; do
  ln -sfn "$runtime" "$sysroot/lib/$(basename "$runtime")"
done
