// orbitrax-probe: the floor of any 60 fps SDL 1.2 game, measured beside the game by the benchmark.
//
// Usage, from the repository root:
//   orbitrax-probe --paced MS     paced play for MS ms; reports "CPU-percent frames-per-second" on fd 3
//   orbitrax-probe --frames N     N paced frames, then exit (for peak memory, and for start-up
//                                 with the first-flip library preloaded)
// The bare loop: the media layer and the mixer started as the game starts them,
// a 320 x 240 x 16 video mode set the plain way, one picture blitted and
// flipped each frame, paced as the game's level loop is.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/FramePacer.h"
#include "platform/Media.h"

namespace {

constexpr int reportFd = 3;

double nowNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

double cpuNs()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return (static_cast<double>(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1e9
           + (static_cast<double>(usage.ru_utime.tv_usec) + usage.ru_stime.tv_usec) * 1e3;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool paced = argc == 3 && std::strcmp(argv[1], "--paced") == 0;
    const bool counted = argc == 3 && std::strcmp(argv[1], "--frames") == 0;
    if (!paced && !counted) {
        std::fprintf(stderr, "usage: %s --paced MS | --frames N\n", argv[0]);
        return 2;
    }
    const long amount = std::atol(argv[2]);

    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO) != 0 || !Media::openMixer()) {
        std::fprintf(stderr, "orbitrax-probe: cannot start SDL: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Surface* screen = SDL_SetVideoMode(320, 240, 16, 0);
    SDL_Surface* loaded = SDL_LoadBMP("bitmaps/invasionbackground.bmp");
    SDL_Surface* picture = loaded && screen ? SDL_DisplayFormat(loaded) : nullptr;
    if (!picture) {
        std::fprintf(stderr, "orbitrax-probe: %s\n", SDL_GetError());
        return 2;
    }
    SDL_FreeSurface(loaded);

    FramePacer pacer;
    long frames = 0;
    double startNs = 0, startCpuNs = 0;
    for (;;) {
        pacer.startFrame();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_BlitSurface(picture, nullptr, screen, nullptr);
        SDL_Flip(screen);
        ++frames;
        if (counted && frames >= amount) {
            break;
        }
        if (paced) {
            // Measured from the end of the first frame, as the game's level is.
            if (frames == 1) {
                startNs = nowNs();
                startCpuNs = cpuNs();
            } else if (nowNs() - startNs >= amount * 1e6) {
                const double wallNs = nowNs() - startNs;
                char report[64];
                std::snprintf(report, sizeof report, "%.3f %.2f",
                              100.0 * (cpuNs() - startCpuNs) / wallNs,
                              (frames - 1) / (wallNs / 1e9));
                if (write(reportFd, report, std::strlen(report)) < 0) {
                    return 2;
                }
                break;
            }
        }
    }
    SDL_FreeSurface(picture);
    SDL_Quit();
    return 0;
}
