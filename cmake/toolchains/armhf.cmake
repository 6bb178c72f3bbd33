# Toolchain for 32-bit ARM hard-float (Debian armhf): arm-linux-gnueabihf-g++, run under qemu-arm-static.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(ORBITRAX_TRIPLET arm-linux-gnueabihf)
set(ORBITRAX_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
