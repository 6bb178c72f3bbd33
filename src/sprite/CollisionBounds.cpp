// CollisionBounds: the box of a sprite a test is passed, and the group's box grown sprite by sprite.
#include "sprite/CollisionBounds.h"

#include <algorithm>

CollisionBounds::Box CollisionBounds::otherBox(const VoSprite& other)
{
    const Uint32 x = static_cast<Uint32>(other.getX());
    const Uint32 y = static_cast<Uint32>(other.getY());
    return {x, y, x + static_cast<Uint32>(other.width), y + static_cast<Uint32>(other.height)};
}

void CollisionBounds::add(const VoSprite& called)
{
    const Uint32 x = VoSprite::calledPixels(called.x);
    const Uint32 y = VoSprite::calledPixels(called.y);
    const Box added = {x, y, x + static_cast<Uint32>(called.width),
                       y + static_cast<Uint32>(called.height)};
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
