// Drawing: the drawing room's public face, the own copy of pixels and the picture conversion.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

// What the sprites, the font, the game and the picture loading use of this
// room: the rest of it (FastCopy) is how these decide when they may copy.
#include "platform/draw/PictureConverter.h"
#include "platform/draw/PlainCopy.h"
#include "platform/draw/SolidRuns.h"
