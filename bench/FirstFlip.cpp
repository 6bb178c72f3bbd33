// FirstFlip: preloaded into the game, it notes when the first frame reaches the screen and ends the run.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

// The benchmark starts the game with this library preloaded and a pipe on the
// descriptor named by ORBITRAX_FIRST_FLIP_FD. The game's first flip is the
// welcome screen's first frame, since nothing is drawn before it; its time on
// the monotonic clock goes down the pipe, and the process ends there.
namespace {
using FlipFunction = int (*)(SDL_Surface*);
FlipFunction realFlip = nullptr;

// Looked up before main, so the look-up is not charged to the start-up.
__attribute__((constructor)) void findRealFlip()
{
    realFlip = reinterpret_cast<FlipFunction>(dlsym(RTLD_NEXT, "SDL_Flip"));
}
}  // namespace

extern "C" int SDL_Flip(SDL_Surface* screen)
{
    const int result = realFlip ? realFlip(screen) : -1;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::int64_t ns = std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
    if (const char* fd = std::getenv("ORBITRAX_FIRST_FLIP_FD")) {
        if (write(std::atoi(fd), &ns, sizeof ns) != sizeof ns) {
            _exit(2);
        }
    }
    _exit(result == 0 ? 0 : 3);
}
