#!/usr/bin/env bash
# Unpacks Debian packages and the runtime libraries they need into a folder, without installing them.
#
#   scripts/unpack-sysroot.sh ARCH SYSROOT PACKAGE...
#
# Every named package is unpacked. The dependencies of each named package that
# is not a -dev package are followed to their whole closure (first choice of
# each alternative), since the linker and the loader need every library in the
# chain. A -dev package's own dependencies are left out: they are other
# libraries' headers and static-linking material that nothing here includes.
# Skipped along the way: for a foreign ARCH, the C and C++ runtime that the
# cross toolchain already carries, and every dependency that is not of ARCH
# (host tools such as dpkg, and architecture-independent data); for the host's
# own architecture, whatever is installed already.
#
# The .deb files are kept in SYSROOT/../debs, so a second run downloads nothing,
# and a sysroot already made for the same request is left as it is.
# Needs the package lists of ARCH (dpkg --add-architecture, apt-get update).
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail

arch=$1
sysroot=$2
shift 2
native=$(dpkg --print-architecture)
cache=$(dirname "$sysroot")/debs
mkdir -p "$sysroot" "$cache"
request="$arch $*"
if [ "$(cat "$sysroot/.request" 2>/dev/null)" = "$request" ]; then
  exit 0
fi

toolchain_runtime=" libc6 libgcc-s1 libstdc++6 gcc-12-base "

qualified() {  # the name apt uses for package $1 of ARCH
  if [ "$arch" = "$native" ]; then echo "$1"; else echo "$1:$arch"; fi
}

wanted() {  # whether dependency $1, as apt-cache prints it, belongs in the sysroot
  local dep=$1
  if [ "$arch" = "$native" ]; then
    ! dpkg-query -W -f='${Status}' "$dep" 2>/dev/null | grep -q "install ok installed"
  else
    [[ $dep == *:"$arch" ]] && [[ $toolchain_runtime != *" ${dep%:*} "* ]]
  fi
}

# Prints one dependency per line for the packages given: for each group of
# alternatives the first real package (a virtual one stands for its first
# provider).
direct_dependencies() {
  apt-cache depends --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "$@" | awk '
    function flush() {
      for (i = 1; i <= n; i++) if (c[i] !~ /^</) { print c[i]; break }
      n = 0; open = 0
    }
    /^[^ ]/ { flush(); next }
    /^ [ |](Pre)?Depends: / { if (!open) flush(); c[++n] = $2; open = ($0 ~ /^ \|/); next }
    /^    / { c[++n] = $1; next }
    END { flush() }'
}

declare -A chosen=()
roots=()
for package in "$@"; do
  name=$(qualified "$package")
  chosen[$name]=1
  [[ $package == *-dev ]] || roots+=("$name")
done
frontier=("${roots[@]}")
while [ ${#frontier[@]} -gt 0 ]; do
  next=()
  while read -r dep; do
    if [ -z "${chosen[$dep]:-}" ] && wanted "$dep"; then
      chosen[$dep]=1
      next+=("$dep")
    fi
  done < <(direct_dependencies "${frontier[@]}")
  frontier=("${next[@]}")
done

mapfile -t packages < <(printf '%s\n' "${!chosen[@]}" | sort)
apt_options=()
# apt drops to its own user for downloads, which cannot write into a folder of root's.
if [ "$(id -u)" -eq 0 ]; then
  apt_options+=(-o APT::Sandbox::User=root)
fi
# apt-get --print-uris names the file each package comes in (asked in an empty
# folder, since it leaves out files already at hand); fetch only those not cached.
empty=$(mktemp -d)
uris=$(cd "$empty" && apt-get "${apt_options[@]}" download --print-uris "${packages[@]}")
rmdir "$empty"
mapfile -t files < <(awk '{print $2}' <<<"$uris")
if [ ${#files[@]} -ne ${#packages[@]} ]; then
  echo "unpack-sysroot: apt found ${#files[@]} files for ${#packages[@]} packages" >&2
  exit 1
fi
missing=()
for file in "${files[@]}"; do
  if [ ! -f "$cache/$file" ]; then
    name=${file%%_*}
    file_arch=${file##*_}
    file_arch=${file_arch%.deb}
    if [ "$file_arch" = "$arch" ]; then missing+=("$(qualified "$name")"); else missing+=("$name"); fi
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Downloading ${#missing[@]} packages for $arch into $cache"
  (cd "$cache" && apt-get "${apt_options[@]}" -q download "${missing[@]}" >/dev/null)
fi
for file in "${files[@]}"; do
  dpkg-deb -x "$cache/$file" "$sysroot"
done
printf '%s\n' "${packages[@]}" > "$sysroot/.packages"
echo "$request" > "$sysroot/.request"
echo "Unpacked ${#packages[@]} packages for $arch into $sysroot"
