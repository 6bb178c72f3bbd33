// WholeGame: the benchmark's child that plays one whole game through the entry with a scripted player.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "Bench.h"
#include "app/Orbitrax.h"
#include "app/VoSplashScreen.h"
#include "platform/RandomSource.h"
#include "platform/display/Display.h"
#include "platform/draw/Drawing.h"

namespace bench {

namespace {

// A picture screen is ended by a key press after this many frames.
constexpr int pictureFramesShown = 3;
// In a level the player walks the tank along the gaps between the shields,
// three places in each of the middle gaps, and fires from each for a while.
// Fewer places left a few invaders no shot ever met, and the formation came
// down before the level was cleared.
constexpr int firingPlaces[] = {12, 80, 100, 120, 185, 205, 225, 294};  // tank x, pixels
constexpr int framesAtEachPlace = 150;
// The player finds the tank on the row through its middle, where it differs
// from the background picture over most of its width.
constexpr int tankRow = 226;
constexpr int tankWidth = 16;  // pixels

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

std::vector<Uint16> screenRow(SDL_Surface* surface)
{
    SDL_LockSurface(surface);
    const Uint16* pixels = reinterpret_cast<const Uint16*>(
        static_cast<const Uint8*>(surface->pixels) + tankRow * surface->pitch);
    std::vector<Uint16> row(pixels, pixels + surface->w);
    SDL_UnlockSurface(surface);
    return row;
}

// The tank's x on the screen, or -1 when it cannot be made out.
int findTank()
{
    static std::vector<Uint16> background;
    if (background.empty()) {
        SDL_Surface* loaded = SDL_LoadBMP("bitmaps/invasionbackground.bmp");
        SDL_Surface* converted = PictureConverter::toFrame(loaded);
        background = screenRow(converted);
        SDL_FreeSurface(loaded);
        SDL_FreeSurface(converted);
    }
    const std::vector<Uint16> shown = screenRow(Display::frame());
    for (size_t x = 0; x + tankWidth <= shown.size(); ++x) {
        int differing = 0;
        for (int i = 0; i < tankWidth; ++i) {
            differing += shown[x + i] != background[x + i] ? 1 : 0;
        }
        if (shown[x] != background[x] && differing >= tankWidth / 2) {
            return static_cast<int>(x);
        }
    }
    return -1;
}

struct Player {
    int pictureFrames = 0;  // frames of the current picture screen
    int levelFrames = 0;    // frames of the current level
    bool inLevel = false;
    int levelsStarted = 0;
    long totalLevelFrames = 0;
    long totalPictureFrames = 0;
    int lastX = -1;  // where the tank was seen in the previous frame

    void onPause(Uint32 ms)
    {
        if (ms == VoSplashScreen::framePauseMs) {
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
            lastX = -1;
            push(SDL_KEYDOWN, SDLK_SPACE);  // fire held for the whole level
            return;
        }
        ++levelFrames;
        const int target = firingPlaces[(levelFrames / framesAtEachPlace) % std::size(firingPlaces)];
        const int x = findTank();
        const int moved = lastX < 0 || x < 0 ? 0 : x - lastX;
        lastX = x;
        if (x < 0) {
            return;
        }
        if (x < target - 2 && moved <= 0) {
            push(SDL_KEYDOWN, SDLK_RIGHT);
        } else if (x > target + 2 && moved >= 0) {
            push(SDL_KEYDOWN, SDLK_LEFT);
        } else if (std::abs(x - target) <= 2 && moved != 0) {
            push(SDL_KEYUP, moved > 0 ? SDLK_RIGHT : SDLK_LEFT);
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
    // The memory figure is that of a whole game only when every level was played.
    constexpr int levels = 3;
    if (player.levelsStarted != levels) {
        return 3;
    }
    return status;
}

}  // namespace bench
