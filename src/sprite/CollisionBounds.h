// CollisionBounds: the box around a group of sprites, to spare collision tests that cannot hit.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include <algorithm>

#include "sprite/VoSprite.h"

// The smallest box that holds every sprite added, each placed the way
// collidesWith places the sprite it is called on. A sprite whose box shares
// no pixel with it collides with none of them, so every test it spares would
// have answered false; a busy level frame spares some six hundred.
class CollisionBounds {
public:
    // A box in whole pixels: columns left to right - 1, rows top to bottom - 1.
    // Edges are unsigned and wrap: a passed sprite with a negative coordinate
    // lands at the top of the range and so misses everything.
    struct Box {
        Uint32 left, top, right, bottom;
    };
    // The box the collision tests give the sprite they are called on.
    static Box calledBox(const VoSprite& called)
    {
        const Uint32 x = VoSprite::calledPixels(called.x);
        const Uint32 y = VoSprite::calledPixels(called.y);
        return {x, y, x + static_cast<Uint32>(called.width),
                y + static_cast<Uint32>(called.height)};
    }
    // The box they give the sprite passed to them.
    static Box otherBox(const VoSprite& other)
    {
        const Uint32 x = static_cast<Uint32>(other.getX());
        const Uint32 y = static_cast<Uint32>(other.getY());
        return {x, y, x + static_cast<Uint32>(other.width), y + static_cast<Uint32>(other.height)};
    }

    void add(const VoSprite& called);
    // False when the sprite of `other` can collide with no sprite added, as
    // long as none of them has moved or changed size since; always false
    // with none added.
    bool mayCollide(const Box& other) const
    {
        // A hit needs a pixel of the other box shared with one sprite's box,
        // and so with this one.
        return !empty && std::max(box.top, other.top) < std::min(box.bottom, other.bottom)
               && std::max(box.left, other.left) < std::min(box.right, other.right);
    }

private:
    bool empty = true;
    Box box = {0, 0, 0, 0};
};
