// FastCopy: whether a blit puts each pixel down unchanged, so that the own copy may draw it.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

// The one place that decides when SolidRuns and PlainCopy may copy pixels
// themselves instead of calling SDL_BlitSurface. Each of them adds only what
// it needs of its own (runs read from that surface; a whole-target picture).
class FastCopy {
public:
    // True when a blit of `picture` onto `target` copies each pixel it draws
    // as it is, leaving out those whose colour is `key`'s: `picture` is keyed
    // by exactly `key`, and as for the unkeyed form below.
    static bool allowed(const SDL_Surface* picture, const SDL_Surface* target, Uint32 key)
    {
        return copies<true>(picture, target, key);
    }
    // True when a blit of `picture`, which has no colour key, onto `target`
    // copies each pixel it draws as it is.
    static bool allowed(const SDL_Surface* picture, const SDL_Surface* target)
    {
        return copies<false>(picture, target, 0);
    }

private:
    // The frame's 16-bit pixels only: the format of the handheld, the
    // desktop's frame and the dummy driver.
    static constexpr int copiedBytesPerPixel = 2;

    // Both surfaces 16 bits a pixel in the same format, `picture` keyed by
    // `key` or without a key as `keyed` says, and not blending: a surface
    // alpha of full opacity on pixels without alpha is no blending to the
    // media layer. Always false in the browser, whose media layer keeps a
    // surface's key and alpha out of the surface. Inline, as the level frame
    // asks for each of its hundred drawings.
    template <bool keyed>
    static bool copies(const SDL_Surface* picture, const SDL_Surface* target, Uint32 key)
    {
#ifdef __EMSCRIPTEN__
        (void)picture;
        (void)target;
        (void)key;
        return false;
#else
        const SDL_PixelFormat* from = picture->format;
        const SDL_PixelFormat* to = target->format;
        const bool hasKey = (picture->flags & SDL_SRCCOLORKEY) != 0;
        if (keyed ? !hasKey || from->colorkey != key : hasKey) {
            return false;
        }
        const bool blends = (picture->flags & SDL_SRCALPHA) != 0
                            && (from->alpha != SDL_ALPHA_OPAQUE || from->Amask != 0);
        return !blends
               && from->BytesPerPixel == copiedBytesPerPixel
               && to->BytesPerPixel == copiedBytesPerPixel && from->Rmask == to->Rmask
               && from->Gmask == to->Gmask && from->Bmask == to->Bmask
               && from->Amask == to->Amask;
#endif
    }
};
