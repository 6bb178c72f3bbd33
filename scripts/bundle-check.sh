#!/usr/bin/env bash
# Checks a device bundle: everything it loads is inside it, nothing is loaded at run time, and it fits the handheld's limits.
#
#   scripts/bundle-check.sh ARCH STAGE TARBALL
#
# STAGE is the unpacked bundle folder and TARBALL its archive (scripts/bundle.sh
# makes both and runs this). Fails, naming the fault, when
#   - the program or a file in lib/ is not an object readelf can read;
#   - the program or a library in lib/ needs (DT_NEEDED) a library that lib/ does not hold;
#   - the program or a library imports dlopen, the way to load what no needed entry names;
#   - lib/ lacks libgcc_s.so.1, which the C library loads by name when a thread
#     ends (pthread_exit, as SDL's threads do): without it the program aborts;
#   - lib/ holds more than 8 files, the loader included;
#   - the program and lib/ take more than 4 MB (4,000,000 bytes) unpacked;
#   - the archive, pictures and sounds included, is over 2.5 MB (2,500,000 bytes).
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

arch=$1
stage=$2
tarball=$3
triplet=$(orbitrax_triplet "$arch")
# Any readelf reads any architecture's objects; the target's is the default.
readelf=${READELF:-$triplet-readelf}
max_libraries=8
max_unpacked_bytes=4000000
max_packed_bytes=2500000

fail=0
objects=("$stage/orbitrax" "$stage"/lib/*)
for object in "${objects[@]}"; do
  if ! dynamic=$("$readelf" -d "$object" 2>&1); then
    echo "bundle-check: ${object#"$stage"/} cannot be read as an object: ${dynamic##*$'\n'}" >&2
    fail=1
    continue
  fi
  for library in $(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$dynamic"); do
    if [ ! -f "$stage/lib/$library" ]; then
      echo "bundle-check: ${object#"$stage"/} needs $library, which the bundle does not hold" >&2
      fail=1
    fi
  done
  if "$readelf" --dyn-syms -W "$object" | awk '$7 == "UND" && $8 ~ /^dlopen(@|$)/' | grep -q .; then
    echo "bundle-check: ${object#"$stage"/} imports dlopen" >&2
    fail=1
  fi
done

if [ ! -f "$stage/lib/libgcc_s.so.1" ]; then
  echo "bundle-check: lib/ lacks libgcc_s.so.1, which the C library loads when a thread ends" >&2
  fail=1
fi

libraries=$(find "$stage/lib" -type f | wc -l)
unpacked=$(cat "$stage/orbitrax" "$stage"/lib/* | wc -c)
packed=$(wc -c < "$tarball")
if [ "$libraries" -gt "$max_libraries" ]; then
  echo "bundle-check: $libraries files in lib/, more than $max_libraries" >&2
  fail=1
fi
if [ "$unpacked" -gt "$max_unpacked_bytes" ]; then
  echo "bundle-check: program and libraries take $unpacked bytes, more than $max_unpacked_bytes" >&2
  fail=1
fi
if [ "$packed" -gt "$max_packed_bytes" ]; then
  echo "bundle-check: $tarball is $packed bytes, more than $max_packed_bytes" >&2
  fail=1
fi

echo "$tarball: $libraries files in lib/ ($(cd "$stage/lib" && ls | tr '\n' ' ')), program and libraries $unpacked bytes, packed $packed bytes"
exit $fail
