// BulletPool: a fixed set of bullets handed out behind a minimum time between shots.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "sprite/VoBullet.h"

class BulletPool {
public:
    // `count` bullets (0 counts as 1), each loading `path` as a strip of `frames`.
    BulletPool(int count, const char* path, unsigned frames);

    void setFireInterval(Uint32 ms) { fireInterval = ms; }
    // The gate: true when more than fireInterval ms have passed since the last
    // grant (always, when the interval is 0); a grant restarts the wait.
    bool readyToFire();
    // The lowest idle bullet, made active, or null when the gate refuses or
    // every bullet is in flight.
    VoBullet* fire();
    unsigned size() const { return static_cast<unsigned>(bullets.size()); }
    VoBullet* get(unsigned index) const;
    void setColorKey(Uint8 r, Uint8 g, Uint8 b);
    void updateAll(int xoff, int yoff);
    void updateAll() { updateAll(0, 0); }

    Uint32 lastFireTime;  // ms
    Uint32 fireInterval;  // ms, 0 = no limit
    std::vector<std::unique_ptr<VoBullet>> bullets;
};
