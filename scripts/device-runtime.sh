#!/usr/bin/env bash
# Fetches the C runtime the device bundle carries (the C library, libm, the loader, libgcc_s) from an ARM port's own Debian packages, and prints the folder holding it.
#
#   scripts/device-runtime.sh armhf|armel    # prints e.g. /var/cache/orbitrax/device-runtime/armhf-2.36-9+deb12u15-12.2.0-14+deb12u1
#
# The packages are the port's own libc6 and libgcc-s1 (and gcc-12-base, which
# holds libgcc-s1's copyright file) at the version apt
# offers now (the security archive's, where it carries the port), fetched
# with `apt-get download` and unpacked, never installed. The cross
# toolchain's copy of the C library is older: it is what the program is
# linked against, and the port's own library of the same release runs it.
# The folder, in the cache (scripts/lib.sh orbitrax_cache), is named after
# the port and both versions, so a security update gives a new folder and
# with it a new bundle. It holds the unpacked packages and `packages`, one
# line per package: "PACKAGE VERSION SOURCE SOURCE-VERSION".
# Everything else goes to standard error.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

arch=${1:-}
case "$arch" in
  armhf|armel) ;;
  *) echo "usage: $0 armhf|armel" >&2; exit 2 ;;
esac
exec 3>&1 1>&2  # only the folder goes to standard output
cache=$(orbitrax_cache)
# gcc-12-base holds the copyright file that libgcc-s1's documentation links to.
packages=("libc6:$arch" "libgcc-s1:$arch" "gcc-12-base:$arch")

# The port's packages can only be looked up once apt knows the architecture.
if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
  "${sudo[@]}" dpkg --add-architecture "$arch"
fi
if ! apt-cache policy "libc6:$arch" | grep -q 'Candidate: [0-9]'; then
  "${sudo[@]}" apt-get update -qq
fi
apt_options=()
if [ "$(id -u)" -eq 0 ]; then
  apt_options+=(-o APT::Sandbox::User=root)
fi
# Asked in an empty folder: apt leaves out files already at hand.
empty=$(mktemp -d)
mapfile -t files < <(cd "$empty" && apt-get "${apt_options[@]}" download --print-uris "${packages[@]}" |
  awk '{print $2}' | sort)
rmdir "$empty"
if [ ${#files[@]} -ne ${#packages[@]} ]; then
  echo "device-runtime: apt offers ${#files[@]} files for ${packages[*]}" >&2
  exit 1
fi
version_of() {  # file name PACKAGE_VERSION_ARCH.deb -> VERSION (epochs are written %3a)
  local version=${1#*_}
  echo "${version%_*}"
}
libc_file=$(printf '%s\n' "${files[@]}" | grep '^libc6_')
gcc_file=$(printf '%s\n' "${files[@]}" | grep '^libgcc-s1_')
out=$cache/device-runtime/$arch-$(version_of "$libc_file")-$(version_of "$gcc_file")
if [ -f "$out/.complete" ]; then
  echo "$out" >&3
  exit 0
fi

debs=$cache/device-runtime/debs
mkdir -p "$debs"
# One fetch at a time per cache.
exec 9>"$cache/device-runtime/.lock"
flock 9
missing=()
for file in "${files[@]}"; do
  if [ ! -f "$debs/$file" ]; then
    missing+=("${file%%_*}:$arch")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Downloading ${missing[*]} into $debs"
  (cd "$debs" && apt-get "${apt_options[@]}" -q download "${missing[@]}" >/dev/null)
fi
rm -rf "$out"
mkdir -p "$out"
for file in "${files[@]}"; do
  dpkg-deb -x "$debs/$file" "$out"
  dpkg-deb -f "$debs/$file" Package Version Source |
    awk -F': ' '{ field[$1] = $2 }
      END {
        source = field["Source"] == "" ? field["Package"] : field["Source"]
        split(source, words, " ")
        sourceVersion = words[2] == "" ? field["Version"] : substr(words[2], 2, length(words[2]) - 2)
        print field["Package"], field["Version"], words[1], sourceVersion
      }' >> "$out/packages"
done
touch "$out/.complete"
echo "$out" >&3
