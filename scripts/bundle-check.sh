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
#   - the archive, pictures and sounds included, is over 2.5 MB (2,500,000 bytes);
#   - an object carries a run path (RUNPATH or RPATH) with an entry other than
#     one relative to $ORIGIN, an empty entry included (the working directory);
#   - any file names a path of the build machine: this source folder, the
#     cache of builds (scripts/lib.sh) or the cross toolchain's folder;
#   - an object in lib/ is not listed on a "files:" line of NOTICE, or a
#     listed file is not there;
#   - the folder holds what a FAT card cannot: a symbolic link or any file
#     that is not a plain file or folder, two names that differ only in case,
#     a name with a control character, one of " * : < > ? \ |, or ending in
#     a dot or a space;
#   - the start script is missing, still holds its template's mark, or is no
#     script the shell can read (it is run as `sh start` too);
#   - orbitrax.info lacks a name, description, version, start or icon, names
#     a start script or icon that is not there, or the icon is no 32 x 32 PNG.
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
refuse() {
  echo "bundle-check: $*" >&2
  fail=1
}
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
  while read -r kind path; do
    IFS=: read -r -a entries <<<"$path:"
    for entry in "${entries[@]}"; do
      if [[ $entry != '$ORIGIN' && $entry != '$ORIGIN/'* && $entry != '${ORIGIN}' &&
            $entry != '${ORIGIN}/'* ]]; then
        refuse "${object#"$stage"/} has the $kind [$path], with an entry not relative to \$ORIGIN"
        break
      fi
    done
  done < <(sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\1 \2/p' <<<"$dynamic")
done

# Paths of this machine, which mean nothing on the device.
for path in "$PWD" "$(orbitrax_cache)" "/usr/$triplet/"; do
  while IFS= read -r -d '' file; do
    refuse "${file#"$stage"/} names the build machine's $path"
  done < <(find "$stage" -type f -exec grep -lZF -- "$path" {} +)
done

# Every object in lib/ is in the notice, and the notice lists nothing else.
if [ ! -f "$stage/NOTICE" ]; then
  refuse "the bundle has no NOTICE"
else
  listed=" $(sed -n 's/^ *files: *//p' "$stage/NOTICE" | tr '\n' ' ') "
  for object in "$stage"/lib/*; do
    if [[ $listed != *" lib/${object##*/} "* ]]; then
      refuse "lib/${object##*/} is not listed in NOTICE"
    fi
  done
  for file in $listed; do
    [ -e "$stage/$file" ] || refuse "NOTICE lists $file, which the bundle does not hold"
  done
fi

# What a FAT card holds: plain files and folders, names unique without
# case, none of the characters it refuses.
while IFS= read -r -d '' file; do
  refuse "${file#"$stage"/} is neither a plain file nor a folder (FAT holds no links)"
done < <(find "$stage" -mindepth 1 ! -type f ! -type d -print0)
while IFS= read -r -d '' file; do
  refuse "the name of $(printf '%q' "$file") is not allowed on FAT"
done < <(find "$stage" -mindepth 1 -printf '%P\0' | LC_ALL=C grep -zE '[[:cntrl:]"*:<>?\\|]|[. ]$|[. ]/' || true)
while IFS= read -r -d '' name; do
  refuse "two names differ only in case: $(printf '%q' "$name")"
done < <(find "$stage" -mindepth 1 -printf '%P\0' | LC_ALL=C tr '[:upper:]' '[:lower:]' |
  LC_ALL=C sort -z | uniq -dz)

# The start script, as `./start` and `sh start` read it.
if [ ! -f "$stage/start" ]; then
  refuse "the bundle has no start script"
elif grep -q '@LOADER@' "$stage/start"; then
  refuse "the start script still names @LOADER@"
elif ! sh -n "$stage/start"; then
  refuse "the start script is no script sh can read"
fi

# The menu entry.
info=$stage/orbitrax.info
value() { sed -n "s/^$1 *= *//p" "$info" | head -n1; }
if [ ! -f "$info" ]; then
  refuse "the bundle has no orbitrax.info"
else
  for key in name description version start icon; do
    [ -n "$(value "$key")" ] || refuse "orbitrax.info gives no $key"
  done
  start_file=$(value start)
  if [ -n "$start_file" ] && [ ! -f "$stage/$start_file" ]; then
    refuse "orbitrax.info names the start script $start_file, which the bundle does not hold"
  fi
  icon=$(value icon)
  if [ -n "$icon" ]; then
    # A PNG's signature, then its first chunk IHDR: width and height, 4 bytes each.
    head=$(od -An -tx1 -N24 "$stage/$icon" 2>/dev/null | tr -d ' \n')
    if [ "${head:0:16}" != 89504e470d0a1a0a ] || [ "${head:24:8}" != 49484452 ] ||
       [ "${head:32:16}" != 0000002000000020 ]; then
      refuse "orbitrax.info names the icon $icon, which is no 32 x 32 PNG in the bundle"
    fi
  fi
fi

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
