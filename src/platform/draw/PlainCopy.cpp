// PlainCopy: when a whole-picture blit is a plain copy, and the copy itself.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/draw/PlainCopy.h"

#include <cstring>

#include "platform/draw/FastCopy.h"

namespace {

// A whole-picture blit that copies every pixel as it is, onto a target of
// the picture's size with nothing clipped; the picture's pixels are read in
// place, so it must not need a lock (nor be in video memory, which needs one).
bool copiesAsItIs(const SDL_Surface* picture, const SDL_Surface* target)
{
    const SDL_Rect& clip = target->clip_rect;
    return FastCopy::allowed(picture, target) && !SDL_MUSTLOCK(picture)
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
