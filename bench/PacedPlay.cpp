// PacedPlay: the benchmark's child that plays level 1 at the real pace and measures the CPU it takes.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "Bench.h"
#include "app/Orbitrax.h"
#include "platform/TimeSource.h"

namespace bench {

namespace {

// Picture screens pause 10 ms after each frame.
constexpr Uint32 pictureFramePauseMs = 10;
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

enum class Phase { beforeLevel, inLevel, afterLevel };

struct Measure {
    Uint32 levelMs = 0;
    Phase phase = Phase::beforeLevel;
    int pictureFrames = 0;
    long levelFrames = 0;
    double startNs = 0;
    rusage startUsage = {};
    double cpuPercent = -1;
    double frameRate = 0;
};
Measure measure;

// The game's own pause, really slept; the player acts after it as the
// scripted players of the tests do. The level is measured from its first
// pause to the first pause after `levelMs`, then left with Esc.
void pace(Uint32 ms)
{
    SDL_Delay(ms);
    switch (measure.phase) {
    case Phase::beforeLevel:
        if (ms == pictureFramePauseMs) {
            if (++measure.pictureFrames % pictureFramesShown == 0) {
                push(SDLK_RETURN);
            }
            return;
        }
        measure.phase = Phase::inLevel;
        getrusage(RUSAGE_SELF, &measure.startUsage);
        measure.startNs = nowNs();
        push(SDLK_SPACE);  // fire held
        return;
    case Phase::inLevel: {
        ++measure.levelFrames;
        if (measure.levelFrames == 1) {
            push(SDLK_RIGHT);
        }
        const double wallNs = nowNs() - measure.startNs;
        if (wallNs >= measure.levelMs * 1e6) {
            rusage usage = {};
            getrusage(RUSAGE_SELF, &usage);
            measure.cpuPercent = 100.0 * (cpuNs(usage) - cpuNs(measure.startUsage)) / wallNs;
            measure.frameRate = measure.levelFrames / (wallNs / 1e9);
            measure.phase = Phase::afterLevel;
            push(SDLK_ESCAPE);
        }
        return;
    }
    case Phase::afterLevel:
        if (++measure.pictureFrames % pictureFramesShown == 0) {
            push(SDLK_RETURN);
        }
        return;
    }
}

}  // namespace

int playPacedLevel(int reportFd, Uint32 levelMs)
{
    measure.levelMs = levelMs;
    // The production clock; only the pause is wrapped, to let the player act.
    TimeSource::install(SDL_GetTicks, pace);
    const int status = runOrbitrax();
    if (measure.cpuPercent < 0) {
        return 2;
    }
    char report[64];
    std::snprintf(report, sizeof report, "%.3f %.2f", measure.cpuPercent, measure.frameRate);
    if (write(reportFd, report, std::string(report).size()) < 0) {
        return 2;
    }
    return status;
}

}  // namespace bench
