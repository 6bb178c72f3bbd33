// Placement: where a sprite stands and how large it is, to tell later whether it has moved.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include "sprite/FloatBits.h"
#include "sprite/VoSprite.h"

// The position is kept as the float's bits: two placements are the same when
// the sprite has been left where it was, which float comparisons would tell
// at a library call each on the handheld's core. It differs from them only
// where nothing is lost: -0 against +0 counts as a move, an unchanged NaN as none.
class Placement {
public:
    Placement() = default;
    explicit Placement(const VoSprite& sprite)
        : xBits(floatbits::of(sprite.x)), yBits(floatbits::of(sprite.y)), width(sprite.width),
          height(sprite.height)
    {
    }

    bool operator==(const Placement& other) const
    {
        return xBits == other.xBits && yBits == other.yBits && width == other.width
               && height == other.height;
    }
    bool operator!=(const Placement& other) const { return !(*this == other); }

private:
    Uint32 xBits = 0;
    Uint32 yBits = 0;
    int width = 0;   // pixels
    int height = 0;  // pixels
};
