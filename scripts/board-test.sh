#!/usr/bin/env bash
# Boots an emulated ARM board with the armhf device bundle and plays the game on it from the host.
#
#   scripts/board-test.sh                     # the armhf bundle
#   BUNDLE_ARCH=armel scripts/board-test.sh   # the armel bundle (an ARMv7 core runs ARMv5 code)
#   BUNDLE_KIND=packaged scripts/board-test.sh --only repeat
#                       # the bundle with Debian's packaged SDL, for its figures
#
# The board is QEMU's vexpress-a9 (one Cortex-A9 core, TCG) running Debian
# 12's armhf armmp kernel, with a busybox initramfs that holds only the
# bundle, the button-device server and a small init. The game draws on the
# framebuffer console at 320x240x16, plays through OSS /dev/dsp (recorded on
# the host as WAV), takes keys from the board's PS/2 keyboard and its buttons
# from /dev/GPIO, a character device served in the guest through CUSE.
# tools/board/play.py drives three boots and checks what the game shows,
# plays and prints (see there); it exits non-zero when a check fails.
#
# The kernel kit (scripts/board-kit.sh) is built from Debian's packages into
# build-board/ (or $BOARD_DIR) and kept there under the kernel's version, so
# a second run only builds the initramfs and boots.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
repo=$PWD
board=$(mkdir -p "${BOARD_DIR:-build-board}" && cd "${BOARD_DIR:-build-board}" && pwd)
# The board's own pieces (kernel kit, button server) are armhf; the bundle
# may be either 32-bit ARM port.
triplet=$(orbitrax_triplet armhf)
bundle_arch=${BUNDLE_ARCH:-armhf}
case "$bundle_arch" in
  armhf|armel) bundle_triplet=$(orbitrax_triplet "$bundle_arch") ;;
  *) echo "board-test: BUNDLE_ARCH is armhf or armel" >&2; exit 2 ;;
esac
case "${BUNDLE_KIND:-lean}" in
  lean) bundle_folder=bundle headers=lean-sysroot ;;
  packaged) bundle_folder=bundle-packaged headers=sysroot ;;
  *) echo "board-test: BUNDLE_KIND is lean or packaged" >&2; exit 2 ;;
esac

scripts/install-deps.sh qemu-system-arm device-tree-compiler cpio xz-utils python3 make \
  "g++-$triplet" "g++-$bundle_triplet" qemu-user-static
scripts/bundle.sh "$bundle_arch" "${BUNDLE_KIND:-lean}"
# The board's kit needs apt to know armhf even when the bundle is armel.
scripts/target-sysroot.sh armhf "$repo/build-armhf/sysroot"
version=$(orbitrax_version)
bundle=$repo/build-$bundle_arch/$bundle_folder/stage/orbitrax-$version-$bundle_arch

scripts/board-kit.sh "$board"
kit=$board/kit

# The frame timer, for the bundle's port, against its own SDL headers.
"$bundle_triplet-gcc" -O2 -Wall -Wextra -Werror -shared -fPIC \
  -I"$repo/build-$bundle_arch/$headers/usr/include" \
  -o "$board/frame-timer.so" tools/board/frame-timer.c -ldl
# The quit checks' pieces: a shut-down that hangs, and the console's state.
"$bundle_triplet-gcc" -O2 -Wall -Wextra -Werror -shared -fPIC \
  -o "$board/hang-at-quit.so" tools/board/hang-at-quit.c
"$triplet-gcc" -O2 -Wall -Wextra -Werror -static \
  -o "$board/console-state" tools/board/console-state.c

# The initramfs: busybox, init, the modules, the server, the frame timer and
# the bundle, uncompressed (unpacking costs more than loading on the board).
initramfs=$board/initramfs
rm -rf "$initramfs"
mkdir -p "$initramfs"/{bin,sbin,etc,board,modules,dev}
cp "$kit/busybox" "$initramfs/bin/busybox"
cp tools/board/init "$initramfs/init"
cp tools/board/fb.modes "$initramfs/etc/fb.modes"
cp "$kit"/modules/* "$initramfs/modules/"
cp "$kit/gpio-server" "$initramfs/sbin/gpio-server"
cp "$board/frame-timer.so" "$board/hang-at-quit.so" "$initramfs/board/"
cp "$board/console-state" "$initramfs/sbin/console-state"
cp -r "$bundle" "$initramfs/orbitrax"
(cd "$initramfs" && find . | LC_ALL=C sort | cpio -o -H newc --owner=0:0 --quiet) > "$board/initramfs.cpio"

python3 tools/board/play.py --kernel "$kit/vmlinuz" --dtb "$kit/board.dtb" \
  --initrd "$board/initramfs.cpio" --bitmaps bitmaps --out "$board/run" "$@"
