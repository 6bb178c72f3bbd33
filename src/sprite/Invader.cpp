// Invader: an invader sprite with the odds and the pool of its bombs.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "sprite/Invader.h"

Invader::Invader(const char* path, unsigned count, int bombChance, BulletPool* bombPool)
    : VoSprite(path, count), bombChance(bombChance), bombPool(bombPool)
{
}
