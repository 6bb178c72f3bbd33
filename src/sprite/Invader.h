// Invader: one invader of the formation, with its bomb chance and bomb pool.
#pragma once

#include "sprite/VoSprite.h"

class BulletPool;

class Invader final : public VoSprite {
public:
    Invader(const char* path, unsigned count, int bombChance, BulletPool* bombPool);

    int bombChance;         // thousandths per frame
    BulletPool* bombPool;   // not owned
};
