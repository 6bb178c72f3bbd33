#!/usr/bin/env bash
# Checks the device bundle's check: it passes a complete bundle, and names each fault: a library from outside, a run path or build path, an unlisted library, what FAT cannot hold, a limit passed.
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
# Libraries with run paths: relative to their own folder, a build folder, and
# one whose list holds an empty entry (the working directory).
runpath() {  # NAME PATH
  cc -shared -fPIC -nostdlib -Wl,--enable-new-dtags -Wl,-rpath,"$2" -o "$scratch/$1" "$scratch/plain.c"
}
runpath libnearby.so '$ORIGIN/../lib'
runpath libbuilt.so '$ORIGIN:/home/builder/sysroot/usr/lib'
runpath libempty.so '$ORIGIN:'
cc -shared -fPIC -nostdlib -Wl,--disable-new-dtags -Wl,-rpath,/opt/sdl/lib -o "$scratch/liboldpath.so" \
  "$scratch/plain.c"
# A 32 x 32 PNG's first bytes (signature, IHDR), and a 64 x 64 one's.
png() {  # SIDE
  printf '\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0%b\0\0\0%b\x08\x06\0\0\0' "\\x$(printf %02x "$1")" \
    "\\x$(printf %02x "$1")"
}

# A bundle that carries what the program and its C library need, the start
# script, the menu entry with its icon, and the notice.
make_bundle() {  # FOLDER
  mkdir -p "$1/lib" "$1/bitmaps"
  cp "$program" "$1/orbitrax"
  cp "$libc" "$1/lib/libc.so.6"
  cp "$loader" "$1/lib/${loader##*/}"
  cp "$scratch/libplain.so" "$1/lib/libgcc_s.so.1"
  sed "s/@LOADER@/${loader##*/}/" "$source_dir/data/device-start" > "$1/start"
  png 32 > "$1/icon-32.png"
  printf '%s\n' '# the menu entry' 'name = Orbitrax' 'description = A game' 'version = 1.0.0' \
    'start = start' 'icon = icon-32.png' > "$1/orbitrax.info"
  printf '%s\n' 'The C library' "  files:    lib/libc.so.6 lib/${loader##*/}" 'libgcc_s' \
    '  files:    lib/libgcc_s.so.1' > "$1/NOTICE"
}
# Adds a library to lib/ and lists it in the notice.
add_listed() {  # LIBRARY NAME
  cp "$1" "lib/$2" && echo "  files:    lib/$2" >> NOTICE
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
check LibraryThatLoadsAtRunTime "add_listed '$scratch/libopener.so' libopener.so" 'lib/libopener.so imports dlopen'
check NoLibgccS 'rm lib/libgcc_s.so.1' 'lib/ lacks libgcc_s.so.1'
check NineLibraries "for i in 1 2 3 4 5 6; do add_listed '$scratch/libplain.so' libextra\$i.so; done" '9 files in lib/, more than 8'
check FileThatIsNoObject "printf 'not an object' > lib/libSDL-1.2.so.0" 'lib/libSDL-1.2.so.0 cannot be read as an object'
check ProgramOverFourMegabytes 'head -c 4000000 /dev/zero >> orbitrax' 'more than 4000000'
check ArchiveOverTwoAndAHalfMegabytes 'head -c 2600000 /dev/urandom > bitmaps.bin' 'more than 2500000'
# Run paths: only those relative to the object's own folder pass.
check RunPathNearItsOwnFolder "add_listed '$scratch/libnearby.so' libnearby.so" ''
check RunPathIntoTheBuildMachine "add_listed '$scratch/libbuilt.so' libbuilt.so" \
  'lib/libbuilt.so has the RUNPATH [$ORIGIN:/home/builder/sysroot/usr/lib], with an entry not relative to $ORIGIN'
check RunPathWithAnEmptyEntry "add_listed '$scratch/libempty.so' libempty.so" \
  'lib/libempty.so has the RUNPATH [$ORIGIN:], with an entry not relative to $ORIGIN'
check OldStyleRunPath "add_listed '$scratch/liboldpath.so' liboldpath.so" 'lib/liboldpath.so has the RPATH [/opt/sdl/lib]'
check SourceFolderInTheProgram "printf '%s/src/main.cpp' '$source_dir' >> orbitrax" \
  "orbitrax names the build machine's $source_dir"
check ToolchainFolderInALibrary "printf '/usr/arm-linux-gnueabihf/lib' >> lib/libgcc_s.so.1" \
  "lib/libgcc_s.so.1 names the build machine's /usr/arm-linux-gnueabihf/"
# The notice lists every library, and nothing the bundle lacks.
check LibraryNotInTheNotice "cp '$scratch/libplain.so' lib/libunlisted.so" 'lib/libunlisted.so is not listed in NOTICE'
check NoNotice 'rm NOTICE' 'the bundle has no NOTICE'
check NoticeListsAMissingFile "echo '  files:    lib/libgone.so.1' >> NOTICE" \
  'NOTICE lists lib/libgone.so.1, which the bundle does not hold'
# What a FAT card cannot hold.
check SymbolicLink 'ln -s libc.so.6 lib/libc.so' 'lib/libc.so is neither a plain file nor a folder'
check NamesDifferingInCase 'touch bitmaps/Tank.bmp bitmaps/tank.bmp' 'two names differ only in case: bitmaps/tank.bmp'
check ColonInAName 'touch bitmaps/a:b.bmp' 'the name of bitmaps/a:b.bmp is not allowed on FAT'
check QuestionMarkInAName 'touch "bitmaps/why?.bmp"' 'is not allowed on FAT'
check NameEndingInADot 'mkdir sounds. && touch sounds./x.wav' 'the name of sounds. is not allowed on FAT'
check NewlineInAName "touch \$'bitmaps/two\\nlines'" 'is not allowed on FAT'
# The start script and the menu entry.
check NoStartScript 'rm start' 'the bundle has no start script'
check StartScriptTemplate "cp '$source_dir/data/device-start' start" 'the start script still names @LOADER@'
check StartScriptShCannotRead "echo 'if then fi (' >> start" 'the start script is no script sh can read'
check NoMenuEntry 'rm orbitrax.info' 'the bundle has no orbitrax.info'
check MenuEntryWithoutVersion "sed -i '/^version/d' orbitrax.info" 'orbitrax.info gives no version'
check MenuEntryNamesAMissingStart "sed -i 's/^start = .*/start = run.sh/' orbitrax.info" \
  'orbitrax.info names the start script run.sh, which the bundle does not hold'
check IconOfTheWrongSize 'png 64 > icon-32.png' 'orbitrax.info names the icon icon-32.png, which is no 32 x 32 PNG'
check IconThatIsNoPicture 'echo text > icon-32.png' 'which is no 32 x 32 PNG'
exit $fail
