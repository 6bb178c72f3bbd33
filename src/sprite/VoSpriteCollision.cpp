// VoSprite: box, inset-box and pixel-exact collision tests between two sprites.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "sprite/VoSprite.h"

#include <algorithm>
#include <cstring>

#include "sprite/CollisionBounds.h"

namespace {
using Box = CollisionBounds::Box;

Box inset(const Box& b, const VoSprite& s)
{
    const Uint32 ix = static_cast<Uint32>(s.insetX);
    const Uint32 iy = static_cast<Uint32>(s.insetY);
    return {b.left + ix, b.top + iy, b.right - ix, b.bottom - iy};
}

// Closed ranges: boxes that only touch still overlap.
bool overlap(const Box& a, const Box& b)
{
    return !(a.bottom < b.top || a.top > b.bottom || a.right < b.left || a.left > b.right);
}

// The pixel at `p`, read at the frame's own size as an unsigned value.
template <int Bytes>
Uint32 readPixel(const Uint8* p)
{
    if constexpr (Bytes == 1) {
        return *p;
    } else if constexpr (Bytes == 2) {
        Uint16 value;
        std::memcpy(&value, p, sizeof value);
        return value;
    } else if constexpr (Bytes == 3) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
        return static_cast<Uint32>(p[0]) | static_cast<Uint32>(p[1]) << 8
               | static_cast<Uint32>(p[2]) << 16;
#else
        return static_cast<Uint32>(p[0]) << 16 | static_cast<Uint32>(p[1]) << 8
               | static_cast<Uint32>(p[2]);
#endif
    } else {
        Uint32 value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
}

Uint32 readPixel(const Uint8* p, int bytes)
{
    switch (bytes) {
    case 1: return readPixel<1>(p);
    case 2: return readPixel<2>(p);
    case 3: return readPixel<3>(p);
    default: return readPixel<4>(p);
    }
}

// Where two visible sprites' boxes share pixels: columns left to right - 1
// and rows top to bottom - 1, in screen pixels.
struct Overlap {
    Box a, b;
    Uint32 left, top, right, bottom;
};

// False when either sprite is hidden or the boxes miss each other.
bool findOverlap(const VoSprite& called, const VoSprite& other, Overlap& out)
{
    if (!called.visible || !other.visible) {
        return false;
    }
    out.a = CollisionBounds::calledBox(called);
    out.b = CollisionBounds::otherBox(other);
    if (!overlap(out.a, out.b)) {
        return false;
    }
    out.left = std::max(out.a.left, out.b.left);
    out.right = std::min(out.a.right, out.b.right);
    out.top = std::max(out.a.top, out.b.top);
    out.bottom = std::min(out.a.bottom, out.b.bottom);
    return true;
}
}  // namespace

bool VoSprite::boxesOverlap(VoSprite* other)
{
    Overlap o;
    return findOverlap(*this, *other, o);
}

bool VoSprite::insetBoxesOverlap(VoSprite* other)
{
    if (!visible || !other->visible) {
        return false;
    }
    return overlap(inset(CollisionBounds::calledBox(*this), *this),
                   inset(CollisionBounds::otherBox(*other), *other));
}

Uint32 VoSprite::getPixel(int px, int py)
{
    SDL_LockSurface(frameSurface);
    const int bytes = frameSurface->format->BytesPerPixel;
    const Uint8* p = static_cast<const Uint8*>(frameSurface->pixels) + py * frameSurface->pitch
                     + px * bytes;
    const Uint32 value = readPixel(p, bytes);
    SDL_UnlockSurface(frameSurface);
    return value;
}

bool VoSprite::pixelsOverlap(VoSprite* other)
{
    Overlap o;
    if (!findOverlap(*this, *other, o)) {
        return false;
    }
    for (Uint32 row = o.top; row < o.bottom; ++row) {
        for (Uint32 column = o.left; column < o.right; ++column) {
            const Uint32 pa = getPixel(static_cast<int>(column - o.a.left),
                                       static_cast<int>(row - o.a.top));
            const Uint32 pb = other->getPixel(static_cast<int>(column - o.b.left),
                                              static_cast<int>(row - o.b.top));
            if (pa != colorKey && pb != other->colorKey) {
                return true;
            }
        }
    }
    return false;
}

const Uint8* VoSprite::solidMask()
{
    if (!solidMasksReady || solidMasksKey != colorKey) {
        // Locking a frame kept run-length encoded unpacks it, and unlocking
        // packs it again; doing that once per frame here, rather than in
        // every test, made a busy level frame a third cheaper.
        const size_t frameArea = static_cast<size_t>(width) * static_cast<size_t>(height);
        solidMasks.assign(frameArea * frameCount, 0);
        for (unsigned f = 0; f < frameCount; ++f) {
            SDL_Surface* surface = frames[f];
            SDL_LockSurface(surface);
            const int bytes = surface->format->BytesPerPixel;
            Uint8* mask = solidMasks.data() + frameArea * f;
            for (int row = 0; row < height; ++row) {
                const Uint8* p = static_cast<const Uint8*>(surface->pixels) + row * surface->pitch;
                for (int column = 0; column < width; ++column, p += bytes) {
                    *mask++ = readPixel(p, bytes) != colorKey ? 1 : 0;
                }
            }
            SDL_UnlockSurface(surface);
        }
        frameRuns.resize(frameCount);
        for (unsigned f = 0; f < frameCount; ++f) {
            frameRuns[f].read(frames[f], colorKey);
        }
        solidMasksKey = colorKey;
        solidMasksReady = true;
    }
    return solidMasks.data() + static_cast<size_t>(width) * static_cast<size_t>(height) * frame;
}

bool VoSprite::collidesWith(VoSprite* other)
{
    if (!visible || !other->visible) {
        return false;
    }
    // Boxes that only touch share no pixel, so the boxes must overlap by a
    // pixel or more each way; columns are looked at first, since the called
    // sprite's rows are converted only when the columns meet, and most pairs
    // in a frame miss each other sideways.
    const Uint32 aLeft = calledPixels(x);
    const Uint32 bLeft = static_cast<Uint32>(other->getX());
    const Uint32 left = std::max(aLeft, bLeft);
    const Uint32 right = std::min(aLeft + static_cast<Uint32>(width),
                                  bLeft + static_cast<Uint32>(other->width));
    if (right <= left) {
        return false;
    }
    const Uint32 aTop = calledPixels(y);
    const Uint32 bTop = static_cast<Uint32>(other->getY());
    const Uint32 top = std::max(aTop, bTop);
    const Uint32 bottom = std::min(aTop + static_cast<Uint32>(height),
                                   bTop + static_cast<Uint32>(other->height));
    if (bottom <= top) {
        return false;
    }
    // The frames' pixels, read through their masks: the first place, row by
    // row and left to right, where both are solid is a hit.
    const Uint8* a = solidMask() + (top - aTop) * static_cast<Uint32>(width) + (left - aLeft);
    const Uint8* b =
        other->solidMask() + (top - bTop) * static_cast<Uint32>(other->width) + (left - bLeft);
    const Uint32 columns = right - left;
    for (Uint32 row = top; row < bottom; ++row) {
        for (Uint32 i = 0; i < columns; ++i) {
            if (a[i] & b[i]) {
                return true;
            }
        }
        a += width;
        b += other->width;
    }
    return false;
}
