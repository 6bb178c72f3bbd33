// SolidRuns: reading a keyed surface's solid runs, and drawing them clipped as a blit clips.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/draw/SolidRuns.h"

#include <algorithm>

#include "platform/draw/FastCopy.h"

namespace {

constexpr int runBytesPerPixel = 2;

// A run's word: in the top 24 bits, how far its first pixel lies from the
// previous run's first pixel (the first run: from the picture's top-left
// pixel), in bytes along rows `pitch` pixels apart; its length in pixels in
// the low 8. A longer run is kept as several.
constexpr int stepShift = 8;
constexpr Uint32 lengthMask = 0xFF;
constexpr Uint32 stepLimit = 1u << 24;  // bytes

// Runs are a few pixels long: a call to memcpy, or a loop that sets out to
// copy whole words, would cost more than the copy. A run of up to eight
// pixels is one jump into the copies.
inline void copyPixels(Uint16* out, const Uint16* in, int count)
{
    switch (count) {
    case 8: out[7] = in[7]; [[fallthrough]];
    case 7: out[6] = in[6]; [[fallthrough]];
    case 6: out[5] = in[5]; [[fallthrough]];
    case 5: out[4] = in[4]; [[fallthrough]];
    case 4: out[3] = in[3]; [[fallthrough]];
    case 3: out[2] = in[2]; [[fallthrough]];
    case 2: out[1] = in[1]; [[fallthrough]];
    case 1: out[0] = in[0]; [[fallthrough]];
    case 0: break;
    default:
        for (int i = 0; i < count; ++i) {
            out[i] = in[i];
        }
        break;
    }
}

// Every run whole, from `origin`, the target pixel under the picture's
// top-left one. Kept out of line, so that the loop's few values stay in
// registers.
__attribute__((noinline)) void copyRuns(Uint16* origin, const Uint32* run, const Uint32* end,
                                        const Uint16* in)
{
    Uint8* out = reinterpret_cast<Uint8*>(origin);
    for (; run != end; ++run) {
        const Uint32 word = *run;
        const int length = static_cast<int>(word & lengthMask);
        out += word >> stepShift;
        copyPixels(reinterpret_cast<Uint16*>(out), in, length);
        in += length;
    }
}

// Cuts the span of `size` pixels from `start` to the clip span from
// `clipStart`, `clipSize` long, along one axis; `sourceOffset` moves with the
// cut start. The size may end at 0 or below: nothing is left.
void clipSpan(int& start, int& size, int& sourceOffset, int clipStart, int clipSize)
{
    const int before = clipStart - start;
    if (before > 0) {
        size -= before;
        start += before;
        sourceOffset += before;
    }
    const int after = start + size - clipStart - clipSize;
    if (after > 0) {
        size -= after;
    }
}

}  // namespace

void SolidRuns::read(SDL_Surface* surface, Uint32 newKey)
{
    usable = false;
    runs.clear();
    pixels.clear();
    if (!surface || surface->format->BytesPerPixel != runBytesPerPixel
        || static_cast<Uint32>(surface->w) * static_cast<Uint32>(surface->h) * runBytesPerPixel
               >= stepLimit) {
        return;
    }
    source = surface;
    key = newKey;
    width = surface->w;
    height = surface->h;
    pitch = width;
    // The blit tells a pixel from the key by its colour bits alone: one that
    // differs only in alpha is left out as the key is.
    const Uint32 colourBits = ~surface->format->Amask;
    const Uint32 keyColour = newKey & colourBits;
    SDL_LockSurface(surface);
    // Filled in place at the largest size they could need, then cut to the
    // size they took: a picture is read once, when it is keyed or first drawn.
    const size_t area = static_cast<size_t>(width) * static_cast<size_t>(height);
    pixels.resize(area);
    runs.resize(area);
    Uint16* solid = pixels.data();
    Uint32* run = runs.data();
    int lastPlace = 0;  // pixels
    for (int row = 0; row < height; ++row) {
        const Uint16* line = reinterpret_cast<const Uint16*>(
            static_cast<const Uint8*>(surface->pixels) + row * surface->pitch);
        int column = 0;
        while (column < width) {
            if ((line[column] & colourBits) == keyColour) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < width && (line[column] & colourBits) != keyColour
                   && static_cast<Uint32>(column - start) < lengthMask) {
                *solid++ = line[column++];
            }
            const int place = row * width + start;
            *run++ = static_cast<Uint32>((place - lastPlace) * runBytesPerPixel) << stepShift
                     | static_cast<Uint32>(column - start);
            lastPlace = place;
        }
    }
    pixels.resize(static_cast<size_t>(solid - pixels.data()));
    runs.resize(static_cast<size_t>(run - runs.data()));
    pixels.shrink_to_fit();
    runs.shrink_to_fit();
    SDL_UnlockSurface(surface);
    usable = true;
}

bool SolidRuns::placeRows(int newPitch)
{
    if (newPitch < width
        || static_cast<Uint32>(height) * static_cast<Uint32>(newPitch) * runBytesPerPixel
               >= stepLimit) {
        return false;
    }
    Uint32 place = 0;     // pixels, on the old rows
    Uint32 newLast = 0;   // pixels, on the new rows
    for (Uint32& run : runs) {
        place += (run >> stepShift) / runBytesPerPixel;
        const Uint32 row = place / static_cast<Uint32>(pitch);
        const Uint32 column = place % static_cast<Uint32>(pitch);
        const Uint32 newPlace = row * static_cast<Uint32>(newPitch) + column;
        run = (newPlace - newLast) * runBytesPerPixel << stepShift | (run & lengthMask);
        newLast = newPlace;
    }
    pitch = newPitch;
    return true;
}

inline bool SolidRuns::drawsItself(const SDL_Surface* surface, const SDL_Surface* target) const
{
    // A surface's size and layout never change; its key and alpha may.
    return usable && surface == source && FastCopy::allowed(surface, target, key);
}

void SolidRuns::draw(SDL_Surface* surface, SDL_Surface* target, Sint16 x, Sint16 y)
{
    // A 16-bit surface's rows start on even bytes.
    const int pitchPixels = target->pitch / runBytesPerPixel;
    if (!drawsItself(surface, target) || (pitchPixels != pitch && !placeRows(pitchPixels))) {
        SDL_Rect destination = {x, y, 0, 0};
        SDL_BlitSurface(surface, nullptr, target, &destination);
        return;
    }
    // The media layer draws nothing while either surface is locked.
    if (surface->locked || target->locked) {
        return;
    }
    const SDL_Rect& clip = target->clip_rect;
    const bool whole = x >= clip.x && y >= clip.y && x + width <= clip.x + clip.w
                       && y + height <= clip.y + clip.h;
    const bool mustLock = SDL_MUSTLOCK(target);
    if (whole) {
        if (mustLock && SDL_LockSurface(target) < 0) {
            return;
        }
        copyRuns(static_cast<Uint16*>(target->pixels) + y * pitchPixels + x, runs.data(),
                 runs.data() + runs.size(), pixels.data());
        if (mustLock) {
            SDL_UnlockSurface(target);
        }
        return;
    }

    // Clipped to the clip rectangle the way SDL_UpperBlit clips.
    int left = x;
    int top = y;
    int sourceX = 0;
    int sourceY = 0;
    int w = width;
    int h = height;
    clipSpan(left, w, sourceX, clip.x, clip.w);
    clipSpan(top, h, sourceY, clip.y, clip.h);
    if (w <= 0 || h <= 0) {
        return;
    }
    if (mustLock && SDL_LockSurface(target) < 0) {
        return;
    }
    // Where the picture's own top-left pixel would be, which may lie outside
    // the target; runs come row by row, so the row is followed rather than
    // divided out.
    Uint16* const frame = static_cast<Uint16*>(target->pixels);
    const int originOffset = (top - sourceY) * pitchPixels + left - sourceX;
    const Uint16* in = pixels.data();
    int row = 0;
    int rowPlace = 0;  // pixels from the picture's top-left pixel to its row's first
    int place = 0;     // pixels from it to the run's first
    for (const Uint32 run : runs) {
        place += static_cast<int>(run >> stepShift) / runBytesPerPixel;
        const int length = static_cast<int>(run & lengthMask);
        while (place >= rowPlace + pitchPixels) {
            ++row;
            rowPlace += pitchPixels;
        }
        const int column = place - rowPlace;
        const int from = std::max(column, sourceX);
        const int to = std::min(column + length, sourceX + w);
        if (row >= sourceY && row < sourceY + h && from < to) {
            copyPixels(frame + (originOffset + rowPlace + from), in + (from - column), to - from);
        }
        in += length;
    }
    if (mustLock) {
        SDL_UnlockSurface(target);
    }
}
