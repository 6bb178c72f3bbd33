# Shared part of the ARM toolchain files: Debian's cross compilers, a sysroot of unpacked packages, qemu-user.
#
# The including file sets ORBITRAX_TRIPLET, ORBITRAX_QEMU and CMAKE_SYSTEM_PROCESSOR,
# and may set ORBITRAX_QEMU_CPU, the core qemu-user emulates.
# ORBITRAX_SYSROOT is the folder that scripts/unpack-sysroot.sh filled with the
# target's SDL, SDL_mixer and their libraries (default: sysroot/ in the build
# folder). The compiler keeps its own sysroot, /usr/<triplet>, for the C and
# C++ runtime, so the unpacked one is handed to it through pkg-config and
# linker flags instead of --sysroot.
# SPDX-FileCopyrightText: 2026 The Orbitrax developers
# SPDX-License-Identifier: Zlib
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${ORBITRAX_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ORBITRAX_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${ORBITRAX_TRIPLET})

if(NOT DEFINED ORBITRAX_SYSROOT)
  set(ORBITRAX_SYSROOT "${CMAKE_BINARY_DIR}/sysroot" CACHE PATH "Unpacked target libraries")
endif()
# try_compile projects read this file again from a folder of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORBITRAX_SYSROOT)

set(CMAKE_FIND_ROOT_PATH "${ORBITRAX_SYSROOT}" /usr/${ORBITRAX_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Only the target's .pc files, with their paths moved into the sysroot.
set(ENV{PKG_CONFIG_LIBDIR}
    "${ORBITRAX_SYSROOT}/usr/lib/${ORBITRAX_TRIPLET}/pkgconfig:${ORBITRAX_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${ORBITRAX_SYSROOT}")
unset(ENV{PKG_CONFIG_PATH})

# libSDL and libSDL_mixer pull in a chain of shared libraries that the linker
# must find to check them, though the program links none of them directly.
# libpulse keeps its private half in a folder of its own, named by a run path
# that only makes sense on the target.
string(JOIN " " CMAKE_EXE_LINKER_FLAGS_INIT
       "-Wl,-rpath-link,${ORBITRAX_SYSROOT}/usr/lib/${ORBITRAX_TRIPLET}"
       "-Wl,-rpath-link,${ORBITRAX_SYSROOT}/lib/${ORBITRAX_TRIPLET}"
       "-Wl,-rpath-link,${ORBITRAX_SYSROOT}/usr/lib/${ORBITRAX_TRIPLET}/pulseaudio")

# ctest, the test discovery and the tests that start the game run target
# programs through qemu-user; the sysroot also holds links to the toolchain's
# C and C++ runtime (made by scripts/cross-test.sh), so -L finds everything.
find_program(ORBITRAX_QEMU_PATH ${ORBITRAX_QEMU})
if(ORBITRAX_QEMU_PATH)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${ORBITRAX_QEMU_PATH};-L;${ORBITRAX_SYSROOT}")
  if(ORBITRAX_QEMU_CPU)
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR "-cpu;${ORBITRAX_QEMU_CPU}")
  endif()
endif()
