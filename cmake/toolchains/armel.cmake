# Toolchain for 32-bit ARM soft-float (Debian armel, ARMv5TE): arm-linux-gnueabi-g++, run under qemu-arm-static as an ARM926.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set(CMAKE_SYSTEM_PROCESSOR arm)
set(ORBITRAX_TRIPLET arm-linux-gnueabi)
set(ORBITRAX_QEMU qemu-arm-static)
# The oldest core the port is built for, so that the tests stop on any newer
# instruction that slips in instead of running it.
set(ORBITRAX_QEMU_CPU arm926)
# 64-bit file offsets, for the same reason as on armhf: qemu-user hands a
# 32-bit program the host kernel's 64-bit directory offsets.
set(CMAKE_C_FLAGS_INIT "-D_FILE_OFFSET_BITS=64")
# -Wno-psabi: GCC notes every std::vector<double> argument's passing, changed
# in GCC 7.1; everything here is built by one compiler, so it never matters.
set(CMAKE_CXX_FLAGS_INIT "-D_FILE_OFFSET_BITS=64 -Wno-psabi")
# Release builds for the device are optimised as one program: the small
# operations a frame calls thousands of times (a sprite's position, the
# frame surface, the clock) live in other files than their callers, and on
# this core each call saved counts (a busy level frame, 3 % fewer
# instructions).
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELEASE ON)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
