#!/usr/bin/env bash
# Checks the device bundle's check: it passes a bundle that carries all it loads, and names each fault of one that does not.
#
#   bundle-check-test.sh SOURCE_DIR
#
# The bundles are made of this machine's own objects (a program, its C
# library and loader) and read with this machine's readelf, which reads any
# architecture's objects as the cross one does.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

program=$(type -P true)
libc=$(ldd "$program" | awk '$1 == "libc.so.6" { print $3 }')
loader=$(readelf -l "$program" | sed -n 's/.*Requesting program interpreter: \(.*\)]/\1/p')
cat > "$scratch/opener.c" <<'C'
#include <dlfcn.h>
void *openAnything(const char *name) { return dlopen(name, RTLD_NOW); }
C
cc -shared -fPIC -o "$scratch/libopener.so" "$scratch/opener.c" -ldl
echo 'int nothing(void) { return 0; }' > "$scratch/plain.c"
cc -shared -fPIC -nostdlib -o "$scratch/libplain.so" "$scratch/plain.c"

# A bundle that carries what the program and its C library need.
make_bundle() {  # FOLDER
  mkdir -p "$1/lib"
  cp "$program" "$1/orbitrax"
  cp "$libc" "$1/lib/libc.so.6"
  cp "$loader" "$1/lib/${loader##*/}"
  cp "$scratch/libplain.so" "$1/lib/libgcc_s.so.1"
}

fail=0
# CASE BREAKAGE EXPECTED: EXPECTED is "" for a pass, else a line the check must print.
check() {
  local name=$1 breakage=$2 expected=$3 stage=$scratch/$1/orbitrax-bundle out status=0
  make_bundle "$stage"
  (cd "$stage" && eval "$breakage")
  tar -czf "$scratch/$name/bundle.tar.gz" -C "$scratch/$name" orbitrax-bundle
  out=$(READELF=readelf bash "$source_dir/scripts/bundle-check.sh" armhf "$stage" \
    "$scratch/$name/bundle.tar.gz" 2>&1) || status=$?
  if [ -z "$expected" ]; then
    if [ "$status" -ne 0 ]; then
      echo "$name: a complete bundle was refused (status $status): $out"; fail=1
    fi
  elif [ "$status" -ne 1 ] || ! grep -qF -- "$expected" <<<"$out"; then
    echo "$name: expected status 1 and '$expected', got status $status: $out"; fail=1
  fi
}

check Complete ':' ''
check CLibraryLeftOut 'rm lib/libc.so.6' 'orbitrax needs libc.so.6, which the bundle does not hold'
check LoaderLeftOut "rm lib/${loader##*/}" "lib/libc.so.6 needs ${loader##*/}, which the bundle does not hold"
check LibraryThatLoadsAtRunTime "cp '$scratch/libopener.so' lib/libopener.so" 'lib/libopener.so imports dlopen'
check NoLibgccS 'rm lib/libgcc_s.so.1' 'lib/ lacks libgcc_s.so.1'
check NineLibraries "for i in 1 2 3 4 5 6; do cp '$scratch/libplain.so' lib/libextra\$i.so; done" '9 files in lib/, more than 8'
check FileThatIsNoObject "printf 'not an object' > lib/libSDL-1.2.so.0" 'lib/libSDL-1.2.so.0 cannot be read as an object'
check ProgramOverFourMegabytes 'head -c 4000000 /dev/zero >> orbitrax' 'more than 4000000'
check ArchiveOverTwoAndAHalfMegabytes 'head -c 2600000 /dev/urandom > bitmaps.bin' 'more than 2500000'
exit $fail
