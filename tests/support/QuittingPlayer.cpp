// QuittingPlayer: the player's keys at each pause, and the program run on the fake clock.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "support/QuittingPlayer.h"

#include "app/Orbitrax.h"
#include "app/VoSplashScreen.h"
#include "support/FakeClock.h"
#include "support/ScriptedRandom.h"

void pushKey(SDLKey key, Uint8 type)
{
    SDL_Event event = {};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void QuittingPlayer::onPause()
{
    if (FakeClock::lastDelayMs == VoSplashScreen::framePauseMs) {
        if (++pictureFrames % 2 == 0) {
            pushKey(SDLK_RETURN);
        }
    } else if (++levelFrames == 3) {
        pushKey(SDLK_ESCAPE);
    }
}

int playAndQuit(QuittingPlayer& player)
{
    FakeClock clock(0);
    ScriptedRandom random;
    FakeClock::onDelay = [&player](Uint32) { player.onPause(); };
    return runOrbitrax();
}
