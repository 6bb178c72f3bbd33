// SolidRuns: reading a keyed surface's solid runs, and drawing them clipped as the media layer clips a blit.
#include "platform/display/SolidRuns.h"

#include <algorithm>

namespace {

constexpr int runBytesPerPixel = 2;

// A run's word: where it starts, in pixels from the picture's top-left
// pixel along rows `pitch` pixels apart, in the top 24 bits; its length in
// the low 8. A longer run is kept as several.
constexpr int placeShift = 8;
constexpr Uint32 lengthMask = 0xFF;
constexpr Uint32 placeLimit = 1u << 24;  // pixels

// Runs are a few pixels long: a call to memcpy, or a loop that sets out to
// copy whole words, would cost more than the copy. Up to eight pixels go
// through one jump into the copies.
inline void copyPixels(Uint16* out, const Uint16* in, int count)
{
    for (; count > 8; count -= 8, out += 8, in += 8) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = in[3];
        out[4] = in[4];
        out[5] = in[5];
        out[6] = in[6];
        out[7] = in[7];
    }
    switch (count) {
    case 8: out[7] = in[7]; [[fallthrough]];
    case 7: out[6] = in[6]; [[fallthrough]];
    case 6: out[5] = in[5]; [[fallthrough]];
    case 5: out[4] = in[4]; [[fallthrough]];
    case 4: out[3] = in[3]; [[fallthrough]];
    case 3: out[2] = in[2]; [[fallthrough]];
    case 2: out[1] = in[1]; [[fallthrough]];
    case 1: out[0] = in[0]; break;
    default: break;
    }
}

// Every run whole, from `origin`, the target pixel under the picture's
// top-left one. Kept out of line, so that the loop's few values stay in
// registers.
__attribute__((noinline)) void copyRuns(Uint16* origin, const Uint32* run, const Uint32* end,
                                        const Uint16* in)
{
    for (; run != end; ++run) {
        const Uint32 word = *run;
        const int length = static_cast<int>(word & lengthMask);
        copyPixels(origin + (word >> placeShift), in, length);
        in += length;
    }
}

}  // namespace

void SolidRuns::read(SDL_Surface* surface, Uint32 newKey)
{
    usable = false;
    runs.clear();
    pixels.clear();
    if (!surface || surface->format->BytesPerPixel != runBytesPerPixel
        || static_cast<Uint32>(surface->w) * static_cast<Uint32>(surface->h) >= placeLimit) {
        return;
    }
    key = newKey;
    width = surface->w;
    height = surface->h;
    pitch = width;
    SDL_LockSurface(surface);
    for (int row = 0; row < height; ++row) {
        const Uint16* line = reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(surface->pixels)
                                                             + row * surface->pitch);
        int column = 0;
        while (column < width) {
            if (line[column] == key) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < width && line[column] != key
                   && static_cast<Uint32>(column - start) < lengthMask) {
                pixels.push_back(line[column]);
                ++column;
            }
            const Uint32 place = static_cast<Uint32>(row * width + start);
            runs.push_back(place << placeShift | static_cast<Uint32>(column - start));
        }
    }
    SDL_UnlockSurface(surface);
    usable = true;
}

bool SolidRuns::placeRows(int newPitch)
{
    if (newPitch == pitch) {
        return true;
    }
    if (newPitch < width
        || static_cast<Uint32>(height) * static_cast<Uint32>(newPitch) >= placeLimit) {
        return false;
    }
    for (Uint32& run : runs) {
        const Uint32 place = run >> placeShift;
        const Uint32 row = place / static_cast<Uint32>(pitch);
        const Uint32 column = place % static_cast<Uint32>(pitch);
        run = (row * static_cast<Uint32>(newPitch) + column) << placeShift | (run & lengthMask);
    }
    pitch = newPitch;
    return true;
}

bool SolidRuns::drawsItself(const SDL_Surface* surface, const SDL_Surface* target) const
{
    // A keyed blit between two 16-bit surfaces of the same layout copies
    // every pixel that differs from the key as it is, unless the surface
    // blends: a surface alpha of full opacity on pixels without alpha, which
    // a frame converted from a picture with an alpha channel keeps, is no
    // blending to the media layer either.
    const SDL_PixelFormat* from = surface->format;
    const SDL_PixelFormat* to = target->format;
    const bool blends = (surface->flags & SDL_SRCALPHA) != 0
                        && (from->alpha != SDL_ALPHA_OPAQUE || from->Amask != 0);
    return usable && (surface->flags & SDL_SRCCOLORKEY) != 0 && !blends && from->colorkey == key
           && surface->w == width && surface->h == height && to->BytesPerPixel == runBytesPerPixel
           && to->Rmask == from->Rmask && to->Gmask == from->Gmask && to->Bmask == from->Bmask
           && to->Amask == from->Amask;
}

void SolidRuns::draw(SDL_Surface* surface, SDL_Surface* target, Sint16 x, Sint16 y)
{
    // A 16-bit surface's rows start on even bytes.
    const int pitchPixels = target->pitch / runBytesPerPixel;
    if (!drawsItself(surface, target) || !placeRows(pitchPixels)) {
        SDL_Rect destination = {x, y, 0, 0};
        SDL_BlitSurface(surface, nullptr, target, &destination);
        return;
    }
    // The media layer draws nothing while either surface is locked.
    if (surface->locked || target->locked) {
        return;
    }
    // Clipped to the target's clip rectangle the way SDL_UpperBlit clips.
    const SDL_Rect& clip = target->clip_rect;
    int left = x;
    int top = y;
    int sourceX = 0;
    int sourceY = 0;
    int w = width;
    int h = height;
    int excess = clip.x - left;
    if (excess > 0) {
        w -= excess;
        left += excess;
        sourceX += excess;
    }
    excess = left + w - clip.x - clip.w;
    if (excess > 0) {
        w -= excess;
    }
    excess = clip.y - top;
    if (excess > 0) {
        h -= excess;
        top += excess;
        sourceY += excess;
    }
    excess = top + h - clip.y - clip.h;
    if (excess > 0) {
        h -= excess;
    }
    if (w <= 0 || h <= 0) {
        return;
    }

    const bool mustLock = SDL_MUSTLOCK(target);
    if (mustLock && SDL_LockSurface(target) < 0) {
        return;
    }
    Uint16* const frame = static_cast<Uint16*>(target->pixels);
    const Uint16* in = pixels.data();
    if (sourceX == 0 && sourceY == 0 && w == width && h == height) {
        copyRuns(frame + top * pitchPixels + left, runs.data(), runs.data() + runs.size(), in);
    } else {
        // Where the picture's own top-left pixel would be, which may lie
        // outside the target; runs come row by row, so the row is followed
        // rather than divided out.
        const int originOffset = (top - sourceY) * pitchPixels + left - sourceX;
        int row = 0;
        int rowPlace = 0;
        for (const Uint32 run : runs) {
            const int place = static_cast<int>(run >> placeShift);
            const int length = static_cast<int>(run & lengthMask);
            while (place >= rowPlace + pitchPixels) {
                ++row;
                rowPlace += pitchPixels;
            }
            const int column = place - rowPlace;
            const int from = std::max(column, sourceX);
            const int to = std::min(column + length, sourceX + w);
            if (row >= sourceY && row < sourceY + h && from < to) {
                copyPixels(frame + (originOffset + rowPlace + from), in + (from - column),
                           to - from);
            }
            in += length;
        }
    }
    if (mustLock) {
        SDL_UnlockSurface(target);
    }
}
