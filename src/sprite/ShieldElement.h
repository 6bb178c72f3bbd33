// ShieldElement: one brick of a shield, counting the hits it has taken.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include "sprite/VoSprite.h"

class ShieldElement final : public VoSprite {
public:
    ShieldElement(const char* path, unsigned count);

    int damage;  // hits taken, shown as the frame number
};
