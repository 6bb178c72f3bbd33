// FastCopy: whether a blit puts each pixel it draws down unchanged, so that the room's own copy may draw it.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

// The one place that decides when SolidRuns and PlainCopy may copy pixels
// themselves instead of calling SDL_BlitSurface. Each of them adds only what
// it needs of its own (runs read from that surface; a whole-target picture).
class FastCopy {
public:
    // The `key` of a picture drawn without a colour key.
    static constexpr Uint32 unkeyed = 0xFFFFFFFFu;

    // True when a blit of `picture` onto `target` copies each pixel it draws
    // as it is: both are 16 bits a pixel in the same format, `picture` is in
    // memory, does not blend, and is keyed by exactly `key` (has no key, for
    // `unkeyed`). A surface alpha of full opacity on pixels without alpha is
    // no blending to the media layer. Always false in the browser, whose media
    // layer keeps a surface's key and alpha out of its flags.
    static bool allowed(const SDL_Surface* picture, const SDL_Surface* target, Uint32 key);
};
