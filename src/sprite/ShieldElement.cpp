// ShieldElement: a shield brick sprite that starts undamaged.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "sprite/ShieldElement.h"

ShieldElement::ShieldElement(const char* path, unsigned count) : VoSprite(path, count), damage(0)
{
}
