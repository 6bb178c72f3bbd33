# Toolchain for 64-bit ARM (Debian arm64): aarch64-linux-gnu-g++, run under qemu-aarch64-static.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ORBITRAX_TRIPLET aarch64-linux-gnu)
set(ORBITRAX_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
