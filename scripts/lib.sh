# lib.sh: what several scripts share, sourced by them: the ARM targets' triplets, the project's version and the sudo prefix.

# The GNU triplet of a Debian architecture that the cross builds know; fails on any other.
orbitrax_triplet() {
  case "$1" in
    armhf) echo arm-linux-gnueabihf ;;
    armel) echo arm-linux-gnueabi ;;
    arm64) echo aarch64-linux-gnu ;;
    *) return 1 ;;
  esac
}

# The project's version, as CMakeLists.txt declares it (run from the repository root).
orbitrax_version() {
  sed -n 's/^project(Orbitrax VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt
}

# Prefix for commands that need root: empty as root, sudo otherwise.
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
