// ShieldBounds: each shield's box for the hit tests, kept from frame to frame while no brick moves.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include "game/ShieldWall.h"
#include "sprite/CollisionBounds.h"
#include "sprite/Placement.h"

// Three hit tests of every frame ask whether a shot, a bomb or an invader is
// anywhere near a shield before they test its ten bricks. The bricks stand
// still for a whole level, so the boxes are made again only when one of
// them has moved or changed size; finding that out costs a third of making
// them.
class ShieldBounds {
public:
    // The boxes of `wall`'s shields as its bricks now stand, worn-out ones
    // included, shield 0 first.
    const CollisionBounds* of(const ShieldWall& wall);
    // The box of the whole wall, as of the last call of of(): most sprites
    // tested miss it, and are then spared the three shields' boxes.
    const CollisionBounds& whole() const { return wallBounds; }

    // Calls `test(brick)` for each brick of `wall` still standing that
    // `other` may touch, shield by shield, until a call returns true; true
    // when one did. The bricks of a shield whose box, as of the last call of
    // of(), `other` misses are skipped: they could not collide with it.
    template <typename Test>
    bool testBricksNear(const ShieldWall& wall, const VoSprite& other, Test test);

private:
    bool ready = false;
    Placement placed[ShieldWall::shields][ShieldWall::bricksPerShield];
    CollisionBounds bounds[ShieldWall::shields];
    CollisionBounds wallBounds;

    bool unchanged(const ShieldWall& wall) const;
};

template <typename Test>
bool ShieldBounds::testBricksNear(const ShieldWall& wall, const VoSprite& other, Test test)
{
    const CollisionBounds::Box box = CollisionBounds::otherBox(other);
    if (!wallBounds.mayCollide(box)) {
        return false;
    }
    for (int s = 0; s < ShieldWall::shields; ++s) {
        if (!bounds[s].mayCollide(box)) {
            continue;
        }
        for (auto& brick : wall.bricks[s]) {
            if (!brick->destroyed && test(*brick)) {
                return true;
            }
        }
    }
    return false;
}
