// VoBullet: a tank shot or an invader bomb, idle in its pool or in flight.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include "sprite/VoSprite.h"

class VoBullet final : public VoSprite {
public:
    VoBullet(const char* path, unsigned count);

    // Moves and draws a bullet in flight; retires it (idle, timers off) once
    // it is found hidden or off the screen. Hides VoSprite::update.
    void update(int xoff, int yoff);
    void update() { update(0, 0); }

    bool active;  // in flight
};
