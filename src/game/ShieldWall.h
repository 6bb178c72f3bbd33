// ShieldWall: the three shields of ten bricks between the fleet and the tank.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <memory>

#include "platform/assets/MediaHandles.h"
#include "sprite/ShieldElement.h"

struct ShieldWall {
    static constexpr int shields = 3;          // shield 0 at the left
    static constexpr int bricksPerShield = 10;  // brick 0 at the left

    // Worn-out bricks stay here with `destroyed` set.
    std::unique_ptr<ShieldElement> bricks[shields][bricksPerShield];
    SoundHandle biteSound;  // an invader eats into a brick
};
