// Fleet: the invader formation of the current level, its bombs and its mothership.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <memory>

#include "game/BulletPool.h"
#include "platform/assets/MediaHandles.h"
#include "sprite/FloatBits.h"
#include "sprite/Invader.h"
#include "sprite/VoSprite.h"

struct Fleet {
    static constexpr int rows = 4;     // row 0 at the top
    static constexpr int columns = 7;  // column 0 at the left
    // Where the mothership sets out on each crossing, pixels.
    static constexpr int mothershipStartX = 0;
    static constexpr int mothershipStartY = 5;

    // Horizontal velocity of every invader, pixels per move step; the sign is
    // the direction of march and carries over from one level to the next.
    float speed = 0;
    std::unique_ptr<Invader> invaders[rows][columns];
    std::unique_ptr<BulletPool> bombs;
    std::unique_ptr<VoSprite> mothership;
    int remaining = 0;  // invaders of the level not yet destroyed
    bool mothershipActive = false;  // crossing the screen
    SoundHandle mothershipSound;
    SoundHandle mothershipHitSound;
    int mothershipChannel = -1;  // mixer channel of the crossing sound, -1 if none

    // speed < 0 and speed > 0, read from the float's bits: on the handheld's
    // core a float comparison is a library call, and the turn test's loop
    // over the invaders would make it for each of them.
    bool movingLeft() const { return floatbits::belowZero(speed); }
    bool movingRight() const { return floatbits::aboveZero(speed); }
};
