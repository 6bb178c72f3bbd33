// WholeGame: the benchmark's child that plays one whole game through the entry with a scripted player.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "Bench.h"
#include "app/Orbitrax.h"
#include "platform/RandomSource.h"

namespace bench {

namespace {

// Picture screens pause 10 ms after each frame; level frames are paced to 17 ms.
constexpr Uint32 pictureFramePauseMs = 10;
// A picture screen is ended by a key press after this many frames.
constexpr int pictureFramesShown = 3;
// The tank sweeps the whole width: from its start at x 148 to the right edge,
// then edge to edge, 3 pixels a frame.
constexpr int firstSweepFrames = 60;
constexpr int sweepFrames = 110;

void push(Uint8 type, SDLKey key)
{
    SDL_Event event = {};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// No bombs (9999 % 1000 is past every invader's chance) and a mothership
// crossing whenever none is (9999 % 10000 is above 9992): every level is
// played to its end, with the mothership's sprite and sound always busy.
int busySky()
{
    return 9999;
}

struct Player {
    int pictureFrames = 0;  // frames of the current picture screen
    int levelFrames = 0;    // frames of the current level
    bool inLevel = false;
    int levelsStarted = 0;
    long totalLevelFrames = 0;
    long totalPictureFrames = 0;

    void onPause(Uint32 ms)
    {
        if (ms == pictureFramePauseMs) {
            onPictureFrame();
        } else {
            onLevelFrame();
        }
    }

    void onPictureFrame()
    {
        ++totalPictureFrames;
        if (inLevel) {
            inLevel = false;
            pictureFrames = 0;
        }
        if (++pictureFrames == pictureFramesShown) {
            push(SDL_KEYDOWN, SDLK_RETURN);
            pictureFrames = 0;
        }
    }

    void onLevelFrame()
    {
        ++totalLevelFrames;
        if (!inLevel) {
            inLevel = true;
            levelFrames = 0;
            ++levelsStarted;
            push(SDL_KEYDOWN, SDLK_SPACE);  // fire held for the whole level
            return;
        }
        ++levelFrames;
        if (levelFrames == 1) {
            push(SDL_KEYDOWN, SDLK_RIGHT);
        } else if (levelFrames >= firstSweepFrames
                   && (levelFrames - firstSweepFrames) % sweepFrames == 0) {
            const bool left = ((levelFrames - firstSweepFrames) / sweepFrames) % 2 == 0;
            push(SDL_KEYDOWN, left ? SDLK_LEFT : SDLK_RIGHT);
        }
    }
};

Player player;

}  // namespace

int playWholeGame(int reportFd)
{
    ScriptedTime::install([](Uint32 ms) { player.onPause(ms); });
    RandomSource::install(busySky);
    const int status = runOrbitrax();
    char summary[160];
    std::snprintf(summary, sizeof summary, "%d levels played, %ld level frames, %ld picture frames",
                  player.levelsStarted, player.totalLevelFrames, player.totalPictureFrames);
    if (write(reportFd, summary, std::string(summary).size()) < 0) {
        return 2;
    }
    return status;
}

}  // namespace bench
