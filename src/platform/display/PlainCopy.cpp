// PlainCopy: when a whole-picture blit is a plain copy, and the copy itself.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/display/PlainCopy.h"

#include <cstring>

namespace {

// The frame's 16-bit pixels only: the format of the handheld, the desktop's
// frame and the dummy driver.
constexpr int copiedBytesPerPixel = 2;

// The browser's media layer keeps a surface's key and alpha out of its
// flags, so there a plain copy cannot be told from a keyed or blended blit,
// and its own blit draws every picture.
#ifdef __EMSCRIPTEN__
constexpr bool flagsTellKeyAndAlpha = false;
#else
constexpr bool flagsTellKeyAndAlpha = true;
#endif

bool copiesAsItIs(const SDL_Surface* picture, const SDL_Surface* target)
{
    const SDL_PixelFormat* from = picture->format;
    const SDL_PixelFormat* to = target->format;
    const SDL_Rect& clip = target->clip_rect;
    return flagsTellKeyAndAlpha && (picture->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_HWSURFACE)) == 0
           && !SDL_MUSTLOCK(picture) && from->BytesPerPixel == copiedBytesPerPixel
           && to->BytesPerPixel == copiedBytesPerPixel && from->Rmask == to->Rmask
           && from->Gmask == to->Gmask && from->Bmask == to->Bmask && from->Amask == to->Amask
           && picture->w == target->w && picture->h == target->h && clip.x == 0 && clip.y == 0
           && clip.w == target->w && clip.h == target->h;
}

}  // namespace

void PlainCopy::draw(SDL_Surface* picture, SDL_Surface* target)
{
    if (!copiesAsItIs(picture, target)) {
        SDL_BlitSurface(picture, nullptr, target, nullptr);
        return;
    }
    // The media layer copies nothing while either surface is locked.
    if (picture->locked || target->locked) {
        return;
    }
    const bool mustLock = SDL_MUSTLOCK(target);
    if (mustLock && SDL_LockSurface(target) < 0) {
        return;
    }
    const size_t rowBytes = static_cast<size_t>(picture->w) * picture->format->BytesPerPixel;
    const Uint8* in = static_cast<const Uint8*>(picture->pixels);
    Uint8* out = static_cast<Uint8*>(target->pixels);
    if (picture->pitch == target->pitch && rowBytes == static_cast<size_t>(picture->pitch)) {
        std::memcpy(out, in, rowBytes * static_cast<size_t>(picture->h));
    } else {
        for (int row = 0; row < picture->h; ++row) {
            std::memcpy(out + row * target->pitch, in + row * picture->pitch, rowBytes);
        }
    }
    if (mustLock) {
        SDL_UnlockSurface(target);
    }
}
