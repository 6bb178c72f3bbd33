// QuittingPlayer: a player who passes each picture screen and leaves the first level.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

// Queues a key event in the media layer's queue.
void pushKey(SDLKey key, Uint8 type = SDL_KEYDOWN);

// Ends each picture screen with a key after two frames and leaves the first
// level with Esc at its third frame.
struct QuittingPlayer {
    int pictureFrames = 0;
    int levelFrames = 0;

    void onPause();
};

// Runs the program in-process on the fake clock with the quitting player;
// its exit status.
int playAndQuit(QuittingPlayer& player);
