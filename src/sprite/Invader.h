// Invader: one invader of the formation, with its bomb chance and bomb pool.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include "sprite/VoSprite.h"

class BulletPool;

class Invader final : public VoSprite {
public:
    Invader(const char* path, unsigned count, int bombChance, BulletPool* bombPool);

    int bombChance;         // thousandths per frame
    BulletPool* bombPool;   // not owned
};
