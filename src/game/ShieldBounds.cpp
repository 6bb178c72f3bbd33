// ShieldBounds: checking the bricks against what the boxes were made from, and making them again.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "game/ShieldBounds.h"

bool ShieldBounds::unchanged(const ShieldWall& wall) const
{
    for (int s = 0; s < ShieldWall::shields; ++s) {
        for (int b = 0; b < ShieldWall::bricksPerShield; ++b) {
            if (placed[s][b] != Placement(*wall.bricks[s][b])) {
                return false;
            }
        }
    }
    return true;
}

const CollisionBounds* ShieldBounds::of(const ShieldWall& wall)
{
    if (ready && unchanged(wall)) {
        return bounds;
    }
    wallBounds = CollisionBounds();
    for (int s = 0; s < ShieldWall::shields; ++s) {
        bounds[s] = CollisionBounds();
        for (int b = 0; b < ShieldWall::bricksPerShield; ++b) {
            const ShieldElement& brick = *wall.bricks[s][b];
            bounds[s].add(brick);
            wallBounds.add(brick);
            placed[s][b] = Placement(brick);
        }
    }
    ready = true;
    return bounds;
}
