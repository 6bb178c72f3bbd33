// SoakTest: many whole games of random input through the entry: no crash, no leak, no growth.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/Orbitrax.h"
#include "app/VoSplashScreen.h"
#include "platform/RandomSource.h"
#include "support/Events.h"
#include "support/FakeClock.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; GCC ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Frames to play, across as many games as that takes; ORBITRAX_SOAK_FRAMES
// sets another count for a longer or a quicker run.
constexpr long defaultFrames = 100000;

long framesWanted()
{
    const char* text = std::getenv("ORBITRAX_SOAK_FRAMES");
    return text ? std::atol(text) : defaultFrames;
}

// Bytes of heap in use, as the allocator sees them.
// Bytes of heap in use, as the allocator sees them. The C library counts
// the chunks in its per-thread caches as in use, so the ctest entry turns
// those caches off (GLIBC_TUNABLES=glibc.malloc.tcache_count=0); without
// that the figure wanders by kilobytes from one game to the next.
size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

bool heapFigureIsExact()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    return tunables && std::string(tunables).find("glibc.malloc.tcache_count=0") != std::string::npos;
#endif
}

// The game's random draws: a fixed-seed generator over rand()'s range.
std::minstd_rand draws;
int drawFromSeed()
{
    return static_cast<int>(draws() % (static_cast<unsigned>(RAND_MAX) + 1u));
}

std::string currentCaption()
{
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    return title ? title : "";
}

struct LevelStart {
    int game;
    int level;  // 1 to 3, from the caption
    size_t heapBytes;
};

// What the player sees of the tank: the row through its middle, compared
// with the same row of the background picture.
constexpr int tankRow = 226;
constexpr int tankWidth = 16;

class TankFinder {
public:
    // The tank's x on the screen, or -1 when it cannot be made out.
    int find()
    {
        SDL_Surface* screen = SDL_GetVideoSurface();
        if (background.empty()) {
            SDL_Surface* loaded = SDL_LoadBMP("bitmaps/invasionbackground.bmp");
            SDL_Surface* converted = SDL_DisplayFormat(loaded);
            background = row(converted);
            SDL_FreeSurface(loaded);
            SDL_FreeSurface(converted);
        }
        const std::vector<Uint16> shown = row(screen);
        // The tank is the first place where most of a tank's width differs
        // from the background; a bomb passing the row is narrower.
        for (int x = 0; x + tankWidth <= screen->w; ++x) {
            if (shown[x] == background[x]) {
                continue;
            }
            int differing = 0;
            for (int i = 0; i < tankWidth; ++i) {
                differing += shown[x + i] != background[x + i] ? 1 : 0;
            }
            if (differing >= tankWidth / 2) {
                return x;
            }
        }
        return -1;
    }

private:
    static std::vector<Uint16> row(SDL_Surface* surface)
    {
        SDL_LockSurface(surface);
        const Uint16* pixels = reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(surface->pixels)
                                                               + tankRow * surface->pitch);
        std::vector<Uint16> copy(pixels, pixels + surface->w);
        SDL_UnlockSurface(surface);
        return copy;
    }

    std::vector<Uint16> background;
};

// Tank positions from which a shot clears the shields (bricks cover x 30 to
// 79, 135 to 184 and 240 to 289; the shot leaves 7 pixels right of the tank).
struct Span {
    int from, to;
};
constexpr Span firingSpans[] = {{2, 21}, {73, 126}, {178, 231}, {283, 304}};

// A player of random input: it presses keys, mouse and hardware buttons at
// random, from a generator of its own with a fixed seed. In a level it walks
// the tank to random places between the shields, waits there a random while
// with fire held, and so clears levels now and then; quitting is rare, so
// games run long enough to lose lives, see motherships and reach level 3.
class RandomPlayer {
public:
    explicit RandomPlayer(long frames) : frameBudget(frames) {}

    void onPause()
    {
        ++frames;
        if (FakeClock::lastDelayMs == VoSplashScreen::framePauseMs) {
            ++pictureFrames;
            inLevel = false;
            onPictureFrame();
        } else {
            ++levelFrames;
            if (!inLevel) {
                inLevel = true;
                const std::string caption = currentCaption();
                const int level = caption.rfind("Level:", 0) == 0 ? caption[6] - '0' : 0;
                levelStarts.push_back({game, level, heapInUse()});
                target = -1;
            }
            onLevelFrame();
        }
    }

    bool done() const { return frames >= frameBudget; }

    int game = 0;
    long frames = 0;
    long pictureFrames = 0;
    long levelFrames = 0;
    std::vector<LevelStart> levelStarts;

private:
    bool chance(int outOf) { return std::uniform_int_distribution<int>(1, outOf)(input) == 1; }
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(input); }

    static void pushKey(Uint8 type, SDLKey key) { testevents::push(testevents::key(type, key)); }

    static void pushButton(Uint8 type, int button)
    {
        testevents::push(testevents::button(type, static_cast<Uint8>(button)));
    }

    static void pushMouse(Uint8 type, int button)
    {
        SDL_Event event = {};
        event.type = type;
        event.button.button = static_cast<Uint8>(button);
        event.button.x = 160;
        event.button.y = 120;
        SDL_PushEvent(&event);
    }


    SDLKey anyLetter() { return static_cast<SDLKey>(SDLK_a + pick(0, 25)); }

    void onPictureFrame()
    {
        if (done()) {
            pushKey(SDL_KEYDOWN, SDLK_RETURN);
            return;
        }
        if (chance(30)) {
            switch (pick(0, 3)) {
            case 0: pushKey(SDL_KEYDOWN, anyLetter()); break;
            case 1: pushMouse(SDL_MOUSEBUTTONDOWN, pick(1, 5)); break;
            case 2: pushButton(SDL_JOYBUTTONDOWN, pick(0, 18)); break;
            default: pushKey(SDL_KEYDOWN, SDLK_ESCAPE); break;
            }
        } else if (chance(30)) {
            switch (pick(0, 3)) {
            case 0: pushKey(SDL_KEYUP, anyLetter()); break;
            case 1: pushMouse(SDL_MOUSEBUTTONUP, pick(1, 5)); break;
            case 2: pushMouse(SDL_MOUSEMOTION, 0); break;
            default: pushButton(SDL_JOYBUTTONUP, pick(0, 18)); break;
            }
        }
    }

    void onLevelFrame()
    {
        if (done()) {
            pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
            return;
        }
        // Each frame takes one event at most, so at most one is pushed.
        if (chance(40000)) {
            switch (pick(0, 3)) {
            case 0: pushKey(SDL_KEYDOWN, SDLK_ESCAPE); break;
            case 1: pushKey(SDL_KEYDOWN, SDLK_q); break;
            case 2: pushButton(SDL_JOYBUTTONDOWN, 9); break;
            default: pushKey(SDL_KEYDOWN, SDLK_ESCAPE); break;
            }
            return;
        }
        if (steer()) {
            return;
        }
        if (chance(15)) {
            pushKey(SDL_KEYDOWN, SDLK_SPACE);
        } else if (chance(400)) {
            pushKey(SDL_KEYUP, SDLK_SPACE);
        } else if (chance(400)) {
            pushKey(SDL_KEYDOWN, SDLK_e);  // an extra life
        } else if (chance(5)) {
            // Everything else: keys without a meaning, the mouse, and
            // hardware buttons (8 would pause, 9 would quit).
            switch (pick(0, 3)) {
            case 0: pushKey(chance(2) ? SDL_KEYDOWN : SDL_KEYUP, anyLetter() == SDLK_q ? SDLK_w : SDLK_a); break;
            case 1: {
                // One draw of 18 numbers, 8 standing in for 0, so the
                // random stream keeps its course.
                const int drawn = pick(0, 17);
                const int button = drawn < 8 ? drawn : drawn == 8 ? 0 : drawn + 1;
                pushButton(chance(2) ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP, button);
                break;
            }
            case 2: pushMouse(chance(2) ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, pick(1, 5)); break;
            default: pushMouse(SDL_MOUSEMOTION, 0); break;
            }
        }
    }

    // Walks the tank toward its target and holds it there for a while.
    // True when it pushed an event.
    bool steer()
    {
        const int x = tank.find();
        if (x < 0) {
            return false;
        }
        if (target < 0 || (std::abs(x - target) <= 2 && --dwellFrames <= 0)) {
            const Span& span = firingSpans[pick(0, 3)];
            target = pick(span.from, span.to);
            dwellFrames = pick(20, 200);
        }
        const int moved = lastX < 0 ? 0 : x - lastX;
        lastX = x;
        if (x < target - 2 && moved <= 0) {
            pushKey(SDL_KEYDOWN, SDLK_RIGHT);
            return true;
        }
        if (x > target + 2 && moved >= 0) {
            pushKey(SDL_KEYDOWN, SDLK_LEFT);
            return true;
        }
        if (std::abs(x - target) <= 2 && moved != 0) {
            pushKey(SDL_KEYUP, moved > 0 ? SDLK_RIGHT : SDLK_LEFT);
            return true;
        }
        return false;
    }

    long frameBudget;
    std::mt19937 input{20240611u};
    bool inLevel = false;
    TankFinder tank;
    int target = -1;
    int dwellFrames = 0;
    int lastX = -1;
};

TEST(SoakTest, RandomWholeGamesRunCleanAndLeaveNothingBehind)
{
    ASSERT_TRUE(heapFigureIsExact())
        << "run through ctest, or with GLIBC_TUNABLES=glibc.malloc.tcache_count=0";
    FakeClock clock(0);
    draws.seed(1);
    RandomSource::install(drawFromSeed);
    RandomPlayer player(framesWanted());
    FakeClock::onDelay = [&player](Uint32) { player.onPause(); };

    while (!player.done()) {
        ASSERT_EQ(runOrbitrax(), 0) << "game " << player.game;
        ++player.game;
    }
    RandomSource::restore();

    int levelsSeen[4] = {};
    for (const LevelStart& start : player.levelStarts) {
        ASSERT_GE(start.level, 1);
        ASSERT_LE(start.level, 3);
        ++levelsSeen[start.level];
    }
    std::printf("soak: %d games, %ld frames (%ld level, %ld picture); levels started: "
                "%d of level 1, %d of level 2, %d of level 3\n",
                player.game, player.frames, player.levelFrames, player.pictureFrames,
                levelsSeen[1], levelsSeen[2], levelsSeen[3]);
    EXPECT_GE(player.frames, framesWanted());
    EXPECT_GE(player.game, 2);

    // From the second game on, the heap at a level start stays where the
    // second game had it (the first game is lower: the media layer keeps
    // what it set up on first use). What it may gain: the C library's list
    // of exit handlers, which the entry's atexit call extends by a block of
    // 32 entries (about 1 KB) every 32 games, and small change such as the
    // caption's length. A level that kept a single invader would add more
    // than a kilobyte every time.
    size_t baseline = 0;
    for (const LevelStart& start : player.levelStarts) {
        if (start.game == 1) {
            baseline = std::max(baseline, start.heapBytes);
        }
    }
    ASSERT_GT(baseline, 0u);
    const size_t allowance = 2048 + 64 * static_cast<size_t>(player.game);
    size_t highest = 0;
    for (const LevelStart& start : player.levelStarts) {
        if (start.game >= 1) {
            highest = std::max(highest, start.heapBytes);
            EXPECT_LE(start.heapBytes, baseline + allowance)
                << "game " << start.game << ", level " << start.level;
        }
    }
    std::printf("soak: heap at level starts from the second game on: %zu to %zu bytes "
                "(allowed up to %zu)\n",
                baseline, highest, baseline + allowance);
}

}  // namespace
