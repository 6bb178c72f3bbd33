# Toolchain for 32-bit ARM hard-float (Debian armhf): arm-linux-gnueabihf-g++, run under qemu-arm-static.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set(CMAKE_SYSTEM_PROCESSOR arm)
set(ORBITRAX_TRIPLET arm-linux-gnueabihf)
set(ORBITRAX_QEMU qemu-arm-static)
# 64-bit file offsets: under qemu-user a 32-bit program gets the host kernel's
# 64-bit directory offsets, which readdir without them refuses (EOVERFLOW).
# Nothing in SDL's interface depends on the size of off_t.
set(CMAKE_C_FLAGS_INIT "-D_FILE_OFFSET_BITS=64")
# -Wno-psabi: GCC notes every std::vector<double> argument's passing, changed
# in GCC 7.1; everything here is built by one compiler, so it never matters.
set(CMAKE_CXX_FLAGS_INIT "-D_FILE_OFFSET_BITS=64 -Wno-psabi")
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
