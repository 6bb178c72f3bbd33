// ShieldElement: one brick of a shield, counting the hits it has taken.
#pragma once

#include "sprite/VoSprite.h"

class ShieldElement final : public VoSprite {
public:
    ShieldElement(const char* path, unsigned count);

    int damage;  // hits taken, shown as the frame number
};
