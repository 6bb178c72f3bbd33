// PlainCopy: a picture of the target's own size and format put over it whole, as one copy.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

// SDL_BlitSurface(picture, null, target, null), for the level's background:
// where the picture has no colour key or alpha, the target's 16-bit format
// and size, and the target's clip rectangle is the whole surface, the media
// layer copies it row by row through two call layers and a memcpy call per
// row; here rows that lie one after the other in both are one memcpy. Any
// other picture or target is left to SDL_BlitSurface (FastCopy decides).
class PlainCopy {
public:
    static void draw(SDL_Surface* picture, SDL_Surface* target);
};
