// WindowEventsTest: closing the window ends with status 0; an event flood never buries a key.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <string>

#include "app/Orbitrax.h"
#include "app/VoSplashScreen.h"
#include "game/Game.h"
#include "support/FakeClock.h"
#include "support/GameFixture.h"
#include "support/QuittingPlayer.h"
#include "support/ScriptedRandom.h"

namespace {

// Closing the window: the program ends at once with status 0, from a picture
// or from a level, and never goes on to the next screen.

struct WindowClosingPlayer {
    bool inLevel;  // close the window in the first level, else on the welcome picture
    int pictureFrames = 0;
    int levelFrames = 0;

    // Otherwise it plays as QuittingPlayer does, so a program that did not
    // end at the request would come back from runOrbitrax.
    void onPause()
    {
        if (FakeClock::lastDelayMs == VoSplashScreen::framePauseMs) {
            ++pictureFrames;
            if (!inLevel && pictureFrames == 2) {
                pushQuitRequest();
            } else if (pictureFrames % 2 == 0) {
                pushKey(SDLK_RETURN);
            }
        } else if (++levelFrames == 3) {
            if (inLevel) {
                pushQuitRequest();
            } else {
                pushKey(SDLK_ESCAPE);
            }
        }
    }

    static void pushQuitRequest()
    {
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
};

class WindowClosed : public testing::TestWithParam<bool> {};

TEST_P(WindowClosed, EndsTheProgramWithStatusZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Reaching the end of the program would return, which a death test
    // counts as failing; so would a crash.
    EXPECT_EXIT(
        {
            FakeClock clock(0);
            ScriptedRandom random;
            WindowClosingPlayer player{GetParam()};
            FakeClock::onDelay = [&player](Uint32) { player.onPause(); };
            runOrbitrax();
        },
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Window, WindowClosed, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "InALevel" : "OnTheWelcomePicture");
                         });

// ---------------------------------------------------------------------------
// A flood of input events in a level.

using InputFlood = GameFixture;

TEST_F(InputFlood, KeyPressAfterTheFloodIsHandledWithinTheQueuesBound)
{
    buildLevel(0);
    game->lives = 4;
    constexpr int floodFrames = 20;
    constexpr int eventsPerFrame = 1000;
    int frame = 1;
    int floods = 0;
    int pushed = 0, accepted = 0;
    int escapeQueuedAt = 0;  // frame whose pause queued Esc
    FakeClock::onDelay = [&](Uint32) {
        ++frame;
        if (floods < floodFrames) {
            ++floods;
            for (int i = 0; i < eventsPerFrame; ++i, ++pushed) {
                SDL_Event event = {};
                switch (i % 4) {
                case 0: event.type = SDL_KEYDOWN; event.key.keysym.sym = SDLK_x; break;
                case 1: event.type = SDL_KEYUP; event.key.keysym.sym = SDLK_x; break;
                case 2: event.type = SDL_MOUSEBUTTONDOWN; event.button.button = SDL_BUTTON_LEFT; break;
                default: event.type = SDL_MOUSEMOTION; event.motion.x = Uint16(i % 320); break;
                }
                accepted += SDL_PushEvent(&event) == 0 ? 1 : 0;
            }
        } else if (escapeQueuedAt == 0) {
            SDL_Event escape = {};
            escape.type = SDL_KEYDOWN;
            escape.key.keysym.sym = SDLK_ESCAPE;
            if (SDL_PushEvent(&escape) == 0) {
                escapeQueuedAt = frame;
            }
        }
    };
    game->runLevel(0);
    EXPECT_EQ(pushed, floodFrames * eventsPerFrame);
    EXPECT_LT(accepted, pushed) << "the flood never filled the queue";
    ASSERT_GT(escapeQueuedAt, 0);
    // The queue holds at most 128 events and the loop takes one a frame.
    EXPECT_LE(frame - escapeQueuedAt, 128);
    EXPECT_TRUE(game->quit);
}

}  // namespace
