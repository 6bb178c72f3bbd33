// FrameScaler: the frame drawn onto the video surface in its format, each pixel a whole block.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/display/FrameScaler.h"

#include <algorithm>
#include <cstring>

#include "platform/display/ColourTable.h"

namespace {

bool sameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b)
{
    return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask
           && a->Bmask == b->Bmask;
}

// The source pixel as the target's pixel: a copy where both formats are one,
// a table look-up from 16 to 32 bits.
struct SamePixel {
    template <typename Pixel>
    Pixel operator()(Pixel pixel) const { return pixel; }
};
struct TablePixel {
    const Uint32* colours;
    Uint32 operator()(Uint16 pixel) const { return colours[pixel]; }
};

// One pass over `area` of the source: each pixel converted once and written
// as a block, the source's (0, 0) at the target's (x, y). `fixedScale` is the
// scale known when compiling, so that the inner loop unrolls, or 0 for `scale`.
template <typename In, typename Out, int fixedScale, typename Convert>
void scaleRows(SDL_Surface* source, SDL_Surface* target, int scale, int x, int y,
               const SDL_Rect& area, Convert convert)
{
    const int n = fixedScale != 0 ? fixedScale : scale;
    const size_t rowBytes = static_cast<size_t>(area.w) * static_cast<size_t>(n) * sizeof(Out);
    for (int row = area.y; row < area.y + area.h; ++row) {
        const In* in = reinterpret_cast<const In*>(static_cast<const Uint8*>(source->pixels)
                                                   + row * source->pitch)
                       + area.x;
        Uint8* first = static_cast<Uint8*>(target->pixels) + (y + row * n) * target->pitch
                       + (x + area.x * n) * static_cast<int>(sizeof(Out));
        Out* out = reinterpret_cast<Out*>(first);
        for (int column = 0; column < area.w; ++column) {
            const Out pixel = convert(in[column]);
            for (int k = 0; k < n; ++k) {
                *out++ = pixel;
            }
        }
        // The other rows of the blocks copy the first.
        for (int k = 1; k < n; ++k) {
            std::memcpy(first + k * target->pitch, first, rowBytes);
        }
    }
}

template <typename In, typename Out, typename Convert>
void scaleAny(SDL_Surface* source, SDL_Surface* target, int scale, int x, int y,
              const SDL_Rect& area, Convert convert)
{
    switch (scale) {
    case 1: scaleRows<In, Out, 1>(source, target, scale, x, y, area, convert); break;
    case 2: scaleRows<In, Out, 2>(source, target, scale, x, y, area, convert); break;
    case 3: scaleRows<In, Out, 3>(source, target, scale, x, y, area, convert); break;
    case 4: scaleRows<In, Out, 4>(source, target, scale, x, y, area, convert); break;
    default: scaleRows<In, Out, 0>(source, target, scale, x, y, area, convert); break;
    }
}

// Pixels compared at a time when looking for what changed.
constexpr int changeChunkPixels = 16;

struct Pixel24 {
    Uint8 bytes[3];
};

// Displays of other kinds (24 bits in 3 bytes, 15 or 16 bits laid out
// otherwise) are converted by SDL's blitter, into a frame-sized surface of
// the display's format when scaled.
SDL_Surface* convertedFor(SDL_Surface* source, SDL_Surface* target)
{
    static SDL_Surface* converted = nullptr;
    const SDL_PixelFormat* format = target->format;
    if (!converted || converted->w != source->w || converted->h != source->h
        || !sameFormat(converted->format, format)) {
        SDL_FreeSurface(converted);
        converted = SDL_CreateRGBSurface(SDL_SWSURFACE, source->w, source->h,
                                         format->BitsPerPixel, format->Rmask, format->Gmask,
                                         format->Bmask, format->Amask);
    }
    return converted;
}

// Whether `scale` x `scale` blocks of the whole source, its corner at (x, y),
// lie inside the target.
bool fitsInside(const SDL_Surface* source, const SDL_Surface* target, int scale, int x, int y)
{
    return scale >= 1 && x >= 0 && y >= 0 && x + source->w * scale <= target->w
           && y + source->h * scale <= target->h;
}

// `area` of the source drawn by the scaler; the formats are ones it converts
// and the surfaces are locked.
void drawArea(SDL_Surface* source, SDL_Surface* target, int scale, int x, int y,
              const SDL_Rect& area)
{
    const SDL_PixelFormat* in = source->format;
    const SDL_PixelFormat* out = target->format;
    if (!sameFormat(in, out)) {
        const TablePixel lookUp{ColourTable::between(in, out).data()};
        scaleAny<Uint16, Uint32>(source, target, scale, x, y, area, lookUp);
        return;
    }
    switch (out->BytesPerPixel) {
    case 1: scaleAny<Uint8, Uint8>(source, target, scale, x, y, area, SamePixel()); break;
    case 2: scaleAny<Uint16, Uint16>(source, target, scale, x, y, area, SamePixel()); break;
    case 3: scaleAny<Pixel24, Pixel24>(source, target, scale, x, y, area, SamePixel()); break;
    default: scaleAny<Uint32, Uint32>(source, target, scale, x, y, area, SamePixel()); break;
    }
}

}  // namespace

bool FrameScaler::converts(const SDL_PixelFormat* in, const SDL_PixelFormat* out)
{
    return sameFormat(in, out)
           || (ColourTable::fits(in, out) && !ColourTable::between(in, out).empty());
}

void FrameScaler::drawScaled(SDL_Surface* source, SDL_Surface* target, int scale, int x, int y)
{
    const SDL_PixelFormat* in = source->format;
    const SDL_PixelFormat* out = target->format;
    const bool fits = fitsInside(source, target, scale, x, y);
    if (!fits || (!converts(in, out) && scale == 1)) {
        // SDL's blitter clips what does not fit.
        SDL_Rect place = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        SDL_BlitSurface(source, nullptr, target, &place);
        return;
    }
    if (!converts(in, out)) {
        SDL_Surface* converted = convertedFor(source, target);
        if (!converted) {
            return;
        }
        SDL_BlitSurface(source, nullptr, converted, nullptr);
        drawScaled(converted, target, scale, x, y);
        return;
    }
    SDL_LockSurface(source);
    SDL_LockSurface(target);
    const SDL_Rect whole = {0, 0, static_cast<Uint16>(source->w), static_cast<Uint16>(source->h)};
    drawArea(source, target, scale, x, y, whole);
    SDL_UnlockSurface(target);
    SDL_UnlockSurface(source);
}

SDL_Rect FrameScaler::drawChanges(SDL_Surface* source, SDL_Surface* target, int scale, int x, int y,
                              std::vector<Uint8>& drawn)
{
    const int bytesPerPixel = source->format->BytesPerPixel;
    const size_t rowBytes = static_cast<size_t>(source->w * bytesPerPixel);
    const size_t bytes = rowBytes * static_cast<size_t>(source->h);
    const bool fits = fitsInside(source, target, scale, x, y);
    SDL_Rect changed = {static_cast<Sint16>(x), static_cast<Sint16>(y),
                        static_cast<Uint16>(source->w * scale),
                        static_cast<Uint16>(source->h * scale)};
    SDL_LockSurface(source);
    const Uint8* pixels = static_cast<const Uint8*>(source->pixels);
    const bool whole = drawn.size() != bytes || !fits || !converts(source->format, target->format);
    if (whole) {
        drawn.resize(bytes);
        for (int row = 0; row < source->h; ++row) {
            std::memcpy(&drawn[row * rowBytes], pixels + row * source->pitch, rowBytes);
        }
        SDL_UnlockSurface(source);
        drawScaled(source, target, scale, x, y);
        return changed;
    }
    SDL_LockSurface(target);
    int top = source->h, bottom = -1, left = source->w, right = -1;
    for (int row = 0; row < source->h; ++row) {
        const Uint8* now = pixels + row * source->pitch;
        Uint8* before = &drawn[row * rowBytes];
        if (std::memcmp(now, before, rowBytes) == 0) {
            continue;
        }
        auto differs = [&](int column) {
            const int length = std::min(changeChunkPixels, source->w - column) * bytesPerPixel;
            const size_t offset = static_cast<size_t>(column * bytesPerPixel);
            return std::memcmp(now + offset, before + offset, static_cast<size_t>(length)) != 0;
        };
        // Runs of changed chunks are drawn; the chunk after a run is unchanged.
        for (int column = 0; column < source->w; column += changeChunkPixels) {
            if (!differs(column)) {
                continue;
            }
            int end = column + changeChunkPixels;
            while (end < source->w && differs(end)) {
                end += changeChunkPixels;
            }
            end = std::min(end, source->w);
            const SDL_Rect area = {static_cast<Sint16>(column), static_cast<Sint16>(row),
                                   static_cast<Uint16>(end - column), 1};
            drawArea(source, target, scale, x, y, area);
            const size_t offset = static_cast<size_t>(column * bytesPerPixel);
            std::memcpy(before + offset, now + offset,
                        static_cast<size_t>((end - column) * bytesPerPixel));
            left = std::min(left, column);
            right = std::max(right, end);
            top = std::min(top, row);
            bottom = row;
            column = end;
        }
    }
    SDL_UnlockSurface(target);
    SDL_UnlockSurface(source);
    if (bottom < 0) {
        return SDL_Rect{0, 0, 0, 0};
    }
    changed.x = static_cast<Sint16>(x + left * scale);
    changed.y = static_cast<Sint16>(y + top * scale);
    changed.w = static_cast<Uint16>((right - left) * scale);
    changed.h = static_cast<Uint16>((bottom - top + 1) * scale);
    return changed;
}
