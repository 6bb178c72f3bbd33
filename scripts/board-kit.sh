#!/usr/bin/env bash
# Builds the emulated board's kernel kit into BOARD/kit: kernel, device tree, modules, busybox and the button-device server.
#
#   scripts/board-kit.sh BOARD
#
# Everything comes from Debian's armhf packages, fetched with apt-get
# download and unpacked with dpkg-deb, never installed: Debian 12's armmp
# kernel and its modules, the vexpress-a9 device tree with a 320x240 panel
# added, busybox, and the sound driver for the board's AACI, which Debian's
# kernel leaves out, built from the kernel's own source. The kit is kept
# under the kernel's version, so a second run does nothing. Needs apt to know
# armhf (scripts/target-sysroot.sh armhf does that).
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
board=$1
triplet=$(orbitrax_triplet armhf)

apt_options=()
if [ "$(id -u)" -eq 0 ]; then
  apt_options+=(-o APT::Sandbox::User=root)
fi
kernel_release=$(apt-cache depends linux-image-armmp:armhf |
  sed -n 's/.*Depends: linux-image-\(.*\):armhf$/\1/p' | head -n1)
kernel_version=$(apt-cache policy "linux-image-$kernel_release:armhf" | sed -n 's/.*Candidate: //p')
kit=$board/kit
stamp="$kernel_release $kernel_version"

if [ "$(cat "$kit/.stamp" 2>/dev/null)" != "$stamp" ]; then
  echo "Preparing the board's kernel kit for $kernel_release ($kernel_version)"
  started=$SECONDS
  rm -rf "$kit" "$board/work"
  work=$board/work
  mkdir -p "$kit/modules" "$work/debs" "$work/root"
  (cd "$work/debs" && apt-get "${apt_options[@]}" -q download \
    "linux-image-$kernel_release:armhf" "linux-headers-$kernel_release:armhf" \
    "linux-headers-${kernel_release%-armmp}-common" "linux-kbuild-6.1:armhf" \
    "linux-source-6.1=$kernel_version" busybox-static:armhf libfuse3-dev:armhf >/dev/null)
  for deb in "$work"/debs/linux-image-* "$work"/debs/linux-headers-* "$work"/debs/linux-kbuild-* \
             "$work"/debs/busybox-static_* "$work"/debs/libfuse3-dev_*; do
    dpkg-deb -x "$deb" "$work/root"
  done
  root=$work/root
  cp "$root/boot/vmlinuz-$kernel_release" "$kit/vmlinuz"
  cp "$root/bin/busybox" "$kit/busybox"

  # The device tree, with a 320x240 panel for the LCD controller.
  dtc -q -I dtb -O dts "$root/usr/lib/linux-image-$kernel_release/vexpress-v2p-ca9.dtb" -o "$work/stock.dts"
  python3 tools/board/panel-dtb.py "$work/stock.dts" "$work/board.dts"
  dtc -q -I dts -O dtb -o "$kit/board.dtb" "$work/board.dts"

  # The AACI sound driver, built out of tree from the kernel's own source
  # with its headers. The kbuild helpers (fixdep, modpost, ...) are armhf
  # programs, since the amd64 ones compute the device tables for a 64-bit
  # target; each is wrapped to run under qemu-user with its libraries.
  dpkg-deb --fsys-tarfile "$work"/debs/linux-source-6.1_*.deb |
    tar -xO ./usr/src/linux-source-6.1.tar.xz |
    tar -xJ -C "$work" linux-source-6.1/sound/arm/aaci.c linux-source-6.1/sound/arm/aaci.h
  scripts/unpack-sysroot.sh armhf "$work/kbuild-sysroot" linux-kbuild-6.1 >/dev/null
  mkdir -p "$work/kbuild-sysroot/lib"
  for runtime in /usr/"$triplet"/lib/*.so.[0-9]*; do
    ln -sfn "$runtime" "$work/kbuild-sysroot/lib/$(basename "$runtime")"
  done
  while read -r program; do
    if [ "$(head -c4 "$program" | tail -c3)" = ELF ]; then
      mv "$program" "$program.arm"
      real=$program.arm
      # modpost chooses its real program from its own name, which qemu hides.
      [ "$(basename "$program")" = modpost ] && real=$program.real-lsb-32.arm
      printf '#!/bin/sh\nexec qemu-arm-static -L %s %s "$@"\n' "$work/kbuild-sysroot" "$real" > "$program"
      chmod +x "$program"
    fi
  done < <(find "$root/usr/lib/linux-kbuild-6.1" -type f ! -name '*.real-*')
  for real in "$root"/usr/lib/linux-kbuild-6.1/scripts/mod/modpost.real-*; do
    mv "$real" "$real.arm"
  done
  headers=$root/usr/src/linux-headers-$kernel_release
  sed -i "s|^include /usr/src/|include $root/usr/src/|" "$headers/Makefile"
  mkdir -p "$work/aaci"
  cp "$work"/linux-source-6.1/sound/arm/aaci.[ch] "$work/aaci/"
  printf 'obj-m := snd-aaci.o\nsnd-aaci-objs := aaci.o\n' > "$work/aaci/Kbuild"
  # The AACI moves 1024 bytes per FIFO interrupt, but lets a period be as
  # small as 256 bytes. SDL's OSS driver asks for two fragments of one mixer
  # buffer (512 bytes for the game), so the buffer held four such periods,
  # 23 ms, which an emulated board never refills in time: the stream ran dry
  # and stayed silent. Periods of a whole page keep 186 ms in hand.
  sed -i 's/\.period_bytes_min\t= 256,/.period_bytes_min\t= PAGE_SIZE,/' "$work/aaci/aaci.c"
  grep -q 'period_bytes_min.*PAGE_SIZE' "$work/aaci/aaci.c"
  module_started=$SECONDS
  make -s -C "$headers" M="$work/aaci" ARCH=arm CROSS_COMPILE="$triplet-" modules
  echo "AACI driver built in $((SECONDS - module_started)) s"
  cp "$work/aaci/snd-aaci.ko" "$kit/modules/"

  # The modules the board loads and, before each, those it depends on.
  modules=$root/lib/modules/$kernel_release
  module_file() {
    if [ "$1" = snd-aaci ]; then echo "$kit/modules/snd-aaci.ko"; return; fi
    find "$modules" \( -name "$1.ko" -o -name "${1//_/-}.ko" -o -name "${1//-/_}.ko" \) | head -n1
  }
  declare -A loaded=()
  : > "$kit/modules/order"
  load() {
    local file depends dep
    [ -n "${loaded[$1]:-}" ] && return
    loaded[$1]=1
    file=$(module_file "$1")
    [ -n "$file" ] || { echo "board: no module $1" >&2; exit 1; }
    depends=$("$triplet-objcopy" -O binary --only-section=.modinfo "$file" /dev/stdout |
      tr '\0' '\n' | sed -n 's/^depends=//p' | tr ',' ' ')
    for dep in $depends; do load "$dep"; done
    [ "$1" = snd-aaci ] || cp "$file" "$kit/modules/$1.ko"
    echo "$1" >> "$kit/modules/order"
  }
  # Keyboard (PS/2), sound (AACI and OSS emulation), CUSE for the buttons.
  for module in ambakmi snd-aaci snd-pcm-oss cuse; do load "$module"; done

  # The button-device server, linked statically against fuse3.
  "$triplet-gcc" -O2 -Wall -Wextra -Werror -D_FILE_OFFSET_BITS=64 -static -pthread \
    -I"$root/usr/include/fuse3" -o "$kit/gpio-server" tools/board/gpio-server.c \
    "$root/usr/lib/$triplet/libfuse3.a" -ldl 2> >(grep -v -e "statically linked applications" -e "in function .fuse_get_module" >&2)
  rm -rf "$work"
  echo "$stamp" > "$kit/.stamp"
  echo "Kernel kit ready in $((SECONDS - started)) s"
fi
