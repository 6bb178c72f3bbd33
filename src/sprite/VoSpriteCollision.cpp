// VoSprite: box, inset-box and pixel-exact collision tests between two sprites.
#include "sprite/VoSprite.h"

#include <algorithm>
#include <cstring>

namespace {
// A box in whole pixels. Edges are unsigned and wrap: an other sprite with a
// negative coordinate lands at the top of the range and so misses everything.
struct Box {
    Uint32 left, top, right, bottom;
};

// The called sprite is placed by its float position, a negative coordinate
// counting as 0 (through int, since a negative float has no unsigned value).
Uint32 calledCoordinate(float position)
{
    const int whole = static_cast<int>(position);
    return whole < 0 ? 0u : static_cast<Uint32>(whole);
}

Box calledBox(const VoSprite& s)
{
    const Uint32 left = calledCoordinate(s.x);
    const Uint32 top = calledCoordinate(s.y);
    return {left, top, left + static_cast<Uint32>(s.width), top + static_cast<Uint32>(s.height)};
}

Box otherBox(const VoSprite& s)
{
    const Uint32 left = static_cast<Uint32>(s.getX());
    const Uint32 top = static_cast<Uint32>(s.getY());
    return {left, top, left + static_cast<Uint32>(s.width), top + static_cast<Uint32>(s.height)};
}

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

// Where a scan starts in one locked frame, and what counts as transparent there.
struct FrameScan {
    const Uint8* row;
    int pitch;
    Uint32 key;
};

FrameScan startScan(const SDL_Surface* frame, Uint32 key, Uint32 column, Uint32 row)
{
    const int bytes = frame->format->BytesPerPixel;
    return {static_cast<const Uint8*>(frame->pixels) + row * frame->pitch + column * bytes,
            frame->pitch, key};
}

// True at the first place where both frames hold a solid pixel. Both frames
// are in the display format, so they share one pixel size.
template <int Bytes>
bool solidPairIn(FrameScan a, FrameScan b, Uint32 columns, Uint32 rows)
{
    for (Uint32 j = 0; j < rows; ++j) {
        const Uint8* pa = a.row;
        const Uint8* pb = b.row;
        for (Uint32 i = 0; i < columns; ++i) {
            if (readPixel<Bytes>(pa) != a.key && readPixel<Bytes>(pb) != b.key) {
                return true;
            }
            pa += Bytes;
            pb += Bytes;
        }
        a.row += a.pitch;
        b.row += b.pitch;
    }
    return false;
}

bool solidPairIn(int bytes, FrameScan a, FrameScan b, Uint32 columns, Uint32 rows)
{
    switch (bytes) {
    case 1: return solidPairIn<1>(a, b, columns, rows);
    case 2: return solidPairIn<2>(a, b, columns, rows);
    case 3: return solidPairIn<3>(a, b, columns, rows);
    default: return solidPairIn<4>(a, b, columns, rows);
    }
}
}  // namespace

namespace {
// Where two visible sprites' boxes share pixels: columns left to right - 1
// and rows top to bottom - 1, in screen pixels.
struct Overlap {
    Box a, b;
    Uint32 left, top, right, bottom;
    bool empty() const { return right <= left || bottom <= top; }
};

// False when either sprite is hidden or the boxes miss each other.
bool findOverlap(const VoSprite& called, const VoSprite& other, Overlap& out)
{
    if (!called.visible || !other.visible) {
        return false;
    }
    out.a = calledBox(called);
    out.b = otherBox(other);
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
    return overlap(inset(calledBox(*this), *this), inset(otherBox(*other), *other));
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

bool VoSprite::collidesWith(VoSprite* other)
{
    Overlap o;
    // Touching boxes share no pixel; skipping the locks here spares a frame
    // kept run-length encoded from being unpacked and packed again.
    if (!findOverlap(*this, *other, o) || o.empty()) {
        return false;
    }
    SDL_LockSurface(frameSurface);
    SDL_LockSurface(other->frameSurface);
    const bool hit = solidPairIn(frameSurface->format->BytesPerPixel,
                                 startScan(frameSurface, colorKey, o.left - o.a.left,
                                           o.top - o.a.top),
                                 startScan(other->frameSurface, other->colorKey,
                                           o.left - o.b.left, o.top - o.b.top),
                                 o.right - o.left, o.bottom - o.top);
    SDL_UnlockSurface(frameSurface);
    SDL_UnlockSurface(other->frameSurface);
    return hit;
}
