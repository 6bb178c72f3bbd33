// VoBullet: a shot or bomb that flies while active and retires when it leaves the screen.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "sprite/VoBullet.h"

VoBullet::VoBullet(const char* path, unsigned count) : VoSprite(path, count), active(false) {}

void VoBullet::update(int xoff, int yoff)
{
    if (!active) {
        return;
    }
    // Tested before this frame's move: a bullet that crosses the edge is
    // drawn once more and retires on the next call.
    if (isOnScreen(xoff, yoff)) {
        VoSprite::update(xoff, yoff);
        return;
    }
    active = false;
    setMoveInterval(0);
    setAnimationInterval(0);
    setAccelerationInterval(0);
}
