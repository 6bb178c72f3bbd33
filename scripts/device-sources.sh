#!/usr/bin/env bash
# Makes the companion archive of the device bundles: the Debian source packages of the libraries they carry, and the recipe that built them.
#
#   scripts/device-sources.sh [OUTDIR]   # writes OUTDIR/orbitrax-VERSION-device-sources.tar.xz (OUTDIR: dist)
#
# SDL 1.2 and the C library are in the bundles in object form under the
# LGPL, which asks for their corresponding source; SDL_mixer comes along as
# the other half of the lean build. For both ports (armhf, armel) the
# archive holds, in debian-sources/, each source package exactly as Debian
# publishes it (.dsc, original tarball, Debian changes), for every version
# a bundle carries (the two ports' C libraries may differ by a security
# update and then share one original tarball), and in recipe/ the scripts
# that built and fetched them: scripts/lean-sdl.sh with its configure flags,
# and scripts/device-runtime.sh. README says how to rebuild and swap a
# library, and where the GCC runtime's source is (it is left out: about
# 85 MB, and its licence's runtime exception asks for none).
# The archive is the same bytes from the same sources and versions: names
# sorted, owners 0, every time $SOURCE_DATE_EPOCH (the last commit's when
# unset), xz on one thread. Prints the archive's path.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

out_dir=${1:-dist}
version=$(orbitrax_version)
cache=$(orbitrax_cache)
scripts/install-deps.sh git >&2
orbitrax_source_date || {
  echo "device-sources: not a git checkout: set SOURCE_DATE_EPOCH" >&2
  exit 2
}
scripts/install-deps.sh xz-utils dpkg-dev >&2
apt_options=()
if [ "$(id -u)" -eq 0 ]; then
  apt_options+=(-o APT::Sandbox::User=root)
fi

# The source packages the bundles were built from: "PACKAGE VERSION" a line.
declare -A wanted=()
gcc_sources=()
for arch in armhf armel; do
  lean=$(scripts/lean-sdl.sh "$arch")
  runtime=$(scripts/device-runtime.sh "$arch")
  while read -r package package_version; do
    wanted["$package $package_version"]=1
  done < "$lean/sources"
  while read -r package _ source source_version; do
    case $package in
      libc6) wanted["$source $source_version"]=1 ;;
      libgcc-s1) gcc_sources+=("$source $source_version") ;;
    esac
  done < "$runtime/packages"
done

name=orbitrax-$version-device-sources
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/$name
mkdir -p "$stage/debian-sources" "$stage/recipe/scripts"
for entry in "${!wanted[@]}"; do
  read -r package package_version <<<"$entry"
  dir=$cache/source/${package}_$package_version
  # lean-sdl.sh fetched SDL's and SDL_mixer's; the C library's is fetched here once.
  if [ ! -f "$dir/.complete" ] && [ ! -f "$dir/.downloaded" ]; then
    echo "Downloading the source package $package $package_version" >&2
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && apt-get "${apt_options[@]}" -q source --download-only "$package=$package_version" >&2)
    touch "$dir/.downloaded"
  fi
  find "$dir" -maxdepth 1 -type f ! -name '.*' -exec cp {} "$stage/debian-sources/" \;
done
cp scripts/lean-sdl.sh scripts/device-runtime.sh scripts/lib.sh scripts/install-deps.sh \
  "$stage/recipe/scripts/"
gcc_source=$(printf '%s\n' "${gcc_sources[@]}" | sort -u | paste -sd, | sed 's/,/, /g')
sdl_packages=$(printf '%s\n' "${!wanted[@]}" | sort | sed 's/^/  /')
cat > "$stage/README" <<README
Orbitrax $version for the handheld: the sources of the libraries its device bundles carry

debian-sources/ holds these Debian 12 source packages, as Debian publishes them:
$sdl_packages

Unpack one with \`dpkg-source -x debian-sources/PACKAGE_VERSION.dsc\`, which applies
Debian's changes. The bundles' SDL and SDL_mixer were cross-built from them by
recipe/scripts/lean-sdl.sh (its configure lines name every flag); run it from a
copy of the Orbitrax source tree on Debian 12 as \`scripts/lean-sdl.sh armhf\` or
\`armel\`. The C library (libc.so.6, libm.so.6 and the loader) is Debian's own
libc6 for the port, unpacked as it is (recipe/scripts/device-runtime.sh).

To use another build of a library, put it in the bundle's lib/ under the same
name (libSDL-1.2.so.0, libSDL_mixer-1.2.so.0, libc.so.6, ...): the start script
hands the loader lib/ and nothing else.

The GCC runtime (lib/libgcc_s.so.1, and libstdc++ linked into the program) is
under the GPL 3 with the GCC Runtime Library Exception. Its source is Debian's
source package $gcc_source (\`apt-get source gcc-12\`), and for the statically
linked libstdc++ Debian's gcc-12-cross, which builds the same sources; it is
not included here.
README
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
chmod 755 "$stage"/recipe/scripts/*.sh

mkdir -p "$out_dir"
tar -C "$work" --sort=name --format=gnu --owner=0 --group=0 --numeric-owner \
  --mtime="@$SOURCE_DATE_EPOCH" -cf - "$name" | xz -T1 -6 > "$out_dir/$name.tar.xz"
echo "$out_dir/$name.tar.xz"
