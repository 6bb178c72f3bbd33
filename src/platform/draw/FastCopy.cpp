// FastCopy: the formats and flags under which a blit is a plain copy of the pixels it draws.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/draw/FastCopy.h"

namespace {

// The frame's 16-bit pixels only: the format of the handheld, the desktop's
// frame and the dummy driver.
constexpr int copiedBytesPerPixel = 2;

#ifdef __EMSCRIPTEN__
constexpr bool flagsTellKeyAndAlpha = false;
#else
constexpr bool flagsTellKeyAndAlpha = true;
#endif

}  // namespace

bool FastCopy::allowed(const SDL_Surface* picture, const SDL_Surface* target, Uint32 key)
{
    const SDL_PixelFormat* from = picture->format;
    const SDL_PixelFormat* to = target->format;
    const bool blends = (picture->flags & SDL_SRCALPHA) != 0
                        && (from->alpha != SDL_ALPHA_OPAQUE || from->Amask != 0);
    const bool keyed = (picture->flags & SDL_SRCCOLORKEY) != 0;
    const bool keyMatches = key == unkeyed ? !keyed : keyed && from->colorkey == key;
    return flagsTellKeyAndAlpha && keyMatches && !blends
           && (picture->flags & SDL_HWSURFACE) == 0 && from->BytesPerPixel == copiedBytesPerPixel
           && to->BytesPerPixel == copiedBytesPerPixel && from->Rmask == to->Rmask
           && from->Gmask == to->Gmask && from->Bmask == to->Bmask && from->Amask == to->Amask;
}
