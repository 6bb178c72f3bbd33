#!/usr/bin/env bash
# Fills SYSROOT with an ARM target's SDL, SDL_mixer and every library they load, unpacked, not installed.
#
#   scripts/target-sysroot.sh ARCH SYSROOT
#
# Shared by the cross tests and the device bundle, so both build against the
# same unpacked packages. Installs the cross compiler and qemu-user-static,
# adds ARCH to dpkg's architectures and updates the package lists when apt
# does not know the target's SDL yet. The sysroot also gets links to the cross
# toolchain's C and C++ runtime, so that qemu-user -L SYSROOT finds every
# library a target program loads.
set -euo pipefail
cd "$(dirname "$0")/.."

arch=$1
sysroot=$2
case "$arch" in
  armhf) triplet=arm-linux-gnueabihf ;;
  armel) triplet=arm-linux-gnueabi ;;
  arm64) triplet=aarch64-linux-gnu ;;
  *) echo "usage: $0 armhf|armel|arm64 SYSROOT" >&2; exit 2 ;;
esac

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

scripts/install-deps.sh "g++-$triplet" qemu-user-static

# The target's packages can only be looked up once apt knows the architecture.
if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
  "${sudo[@]}" dpkg --add-architecture "$arch"
fi
if ! apt-cache policy "libsdl1.2debian:$arch" | grep -q 'Candidate: [0-9]'; then
  "${sudo[@]}" apt-get update -qq
fi

scripts/unpack-sysroot.sh "$arch" "$sysroot" \
  libsdl1.2-dev libsdl-mixer1.2-dev libsdl1.2debian libsdl-mixer1.2

# qemu -L looks up the dynamic loader and every library under the sysroot;
# the C and C++ runtime come from the cross toolchain's own folder.
mkdir -p "$sysroot/lib"
for runtime in /usr/"$triplet"/lib/*.so.[0-9]*; do
  ln -sfn "$runtime" "$sysroot/lib/$(basename "$runtime")"
done
