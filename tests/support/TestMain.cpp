// Test entry: runs every test headless on SDL's dummy video and audio drivers.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The harness chooses the drivers; the program never does.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
#ifdef ORBITRAX_EMULATOR
    // A cross-built test program cannot start itself again under qemu-user,
    // which a "threadsafe" death test does: its child goes through the
    // emulator as well.
    std::vector<std::string> childArgs = {ORBITRAX_EMULATOR};
    childArgs.insert(childArgs.end(), argv, argv + argc);
    testing::internal::SetInjectableArgvs(childArgs);
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
