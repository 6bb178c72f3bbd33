// CollisionBounds: the group's box, grown sprite by sprite.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "sprite/CollisionBounds.h"

#include <algorithm>

void CollisionBounds::add(const VoSprite& called)
{
    const Box added = calledBox(called);
    if (empty) {
        box = added;
        empty = false;
        return;
    }
    box.left = std::min(box.left, added.left);
    box.top = std::min(box.top, added.top);
    box.right = std::max(box.right, added.right);
    box.bottom = std::max(box.bottom, added.bottom);
}
