// PacedPlay: the benchmark's child that runs the game at the real pace and measures the CPU a level or a picture screen takes.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "Bench.h"
#include "app/Orbitrax.h"
#include "app/VoSplashScreen.h"
#include "platform/TimeSource.h"

namespace bench {

namespace {

// A picture screen is ended by a key press after this many frames.
constexpr int pictureFramesShown = 3;

void push(SDLKey key)
{
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

double cpuNs(const rusage& usage)
{
    return (static_cast<double>(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1e9
           + (static_cast<double>(usage.ru_utime.tv_usec) + usage.ru_stime.tv_usec) * 1e3;
}

struct Measure {
    PacedSubject subject = PacedSubject::level;
    Uint32 lengthMs = 0;
    int reportFd = -1;
    bool started = false;
    int pictureFrames = 0;
    long frames = 0;
    double startNs = 0;
    rusage startUsage = {};
};
Measure measure;

void start()
{
    measure.started = true;
    getrusage(RUSAGE_SELF, &measure.startUsage);
    measure.startNs = nowNs();
}

// Once the time is up the figures go to the benchmark and the process ends
// there: what the game would do next is not measured.
void finishWhenDue()
{
    ++measure.frames;
    const double wallNs = nowNs() - measure.startNs;
    if (wallNs < measure.lengthMs * 1e6) {
        return;
    }
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    char report[64];
    std::snprintf(report, sizeof report, "%.3f %.2f",
                  100.0 * (cpuNs(usage) - cpuNs(measure.startUsage)) / wallNs,
                  measure.frames / (wallNs / 1e9));
    const bool sent = write(measure.reportFd, report, std::strlen(report)) > 0;
    _exit(sent ? 0 : 2);
}

// The game's own pause, really slept; the player acts after it as the
// scripted players of the tests do. A level is measured from its first pause,
// with fire held and the tank moving; the welcome picture from its first pause,
// with nothing pressed.
void pace(Uint32 ms)
{
    SDL_Delay(ms);
    const bool pictureFrame = ms == VoSplashScreen::framePauseMs;
    if (measure.subject == PacedSubject::picture) {
        if (!measure.started) {
            start();
        } else {
            finishWhenDue();
        }
        return;
    }
    if (!measure.started) {
        if (pictureFrame) {
            if (++measure.pictureFrames % pictureFramesShown == 0) {
                push(SDLK_RETURN);
            }
            return;
        }
        start();
        push(SDLK_SPACE);  // fire held
        return;
    }
    if (measure.frames == 0) {
        push(SDLK_RIGHT);
    }
    finishWhenDue();
}

}  // namespace

int playPaced(int reportFd, PacedSubject subject, Uint32 lengthMs)
{
    measure.subject = subject;
    measure.lengthMs = lengthMs;
    measure.reportFd = reportFd;
    // The production clock; only the pause is wrapped, to let the player act.
    TimeSource::install(SDL_GetTicks, pace);
    runOrbitrax();
    // The game ended before the measurement did.
    return 2;
}

}  // namespace bench
