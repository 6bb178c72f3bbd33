// runOrbitrax: start-up order, the fixed sequence of screens, and shut-down.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "app/Orbitrax.h"

#include <SDL.h>

#include "app/ScoreScreen.h"
#include "app/VoSplashScreen.h"
#include "game/Game.h"
#include "platform/Media.h"
#include "platform/RandomSource.h"
#include "platform/TimeSource.h"

namespace {

constexpr Uint32 resultTimeoutSeconds = 10;
constexpr Uint32 creditsTimeoutSeconds = 30;
constexpr Uint32 noTimeout = 0;

}  // namespace

int runOrbitrax()
{
    Media::open();
    {
        // The game sets the video mode, which every picture needs before it loads.
        Game game;
        VoSplashScreen credits("bitmaps/credits2.bmp");
        VoSplashScreen welcome("bitmaps/welcome.bmp");

        // The random sequence is seeded by how long the player looked at the
        // welcome picture, in milliseconds.
        const Uint32 welcomeStart = TimeSource::ticks();
        welcome.run(noTimeout);
        RandomSource::seed(TimeSource::ticks() - welcomeStart);

        const int won = game.play();

        ScoreScreen scoreScreen("bitmaps/scorescreen.bmp", game.score);
        VoSplashScreen winScreen("bitmaps/youwin.bmp");
        VoSplashScreen loseScreen("bitmaps/youlose.bmp");
        (won != 0 ? winScreen : loseScreen).run(resultTimeoutSeconds);
        scoreScreen.run(noTimeout);
        credits.run(creditsTimeoutSeconds);
    }
    Media::close();
    return 0;
}
