// ColourTable: each 16-bit frame pixel as a 32-bit display shows it, made once by SDL's blitter.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/display/ColourTable.h"

#include <algorithm>
#include <cstring>

namespace {

// The table made last, and the formats it was made for.
struct MadeTable {
    Uint32 sourceMasks[3] = {};
    Uint32 targetMasks[4] = {};
    std::vector<Uint32> pixels;  // indexed by the 16-bit pixel
};
MadeTable table;

// `values` converted by SDL's blitter from `source` to `target`; empty on failure.
std::vector<Uint32> blitted(const std::vector<Uint16>& values, const SDL_PixelFormat* source,
                            const SDL_PixelFormat* target)
{
    // Rows of at most 256 pixels: a blit's width is 16 bits.
    constexpr int rowPixels = 256;
    const int count = static_cast<int>(values.size());
    const int width = std::min(count, rowPixels);
    const int height = (count + rowPixels - 1) / rowPixels;
    SDL_Surface* from = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, source->Rmask,
                                             source->Gmask, source->Bmask, 0);
    SDL_Surface* to = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, target->Rmask,
                                           target->Gmask, target->Bmask, target->Amask);
    std::vector<Uint32> result;
    if (from && to && count > 0) {
        SDL_FillRect(from, nullptr, 0);
        for (int i = 0; i < count; ++i) {
            Uint8* row = static_cast<Uint8*>(from->pixels) + (i / rowPixels) * from->pitch;
            reinterpret_cast<Uint16*>(row)[i % rowPixels] = values[static_cast<size_t>(i)];
        }
        if (SDL_BlitSurface(from, nullptr, to, nullptr) == 0) {
            result.resize(values.size());
            for (int i = 0; i < count; ++i) {
                const Uint8* row =
                    static_cast<const Uint8*>(to->pixels) + (i / rowPixels) * to->pitch;
                result[static_cast<size_t>(i)] =
                    reinterpret_cast<const Uint32*>(row)[i % rowPixels];
            }
        }
    }
    SDL_FreeSurface(to);
    SDL_FreeSurface(from);
    return result;
}

}  // namespace

bool ColourTable::fits(const SDL_PixelFormat* source, const SDL_PixelFormat* target)
{
    return source->BytesPerPixel == 2 && target->BytesPerPixel == 4 && !source->palette
           && !target->palette;
}

// The table for these formats; empty when it cannot be made. SDL converts
// each channel on its own, so the table is made from every value of each
// channel with the others zero: each pixel is the OR of its three channels'
// entries. A sample of whole pixels checks that; where it fails, every pixel
// is converted instead.
const std::vector<Uint32>& ColourTable::between(const SDL_PixelFormat* source,
                                                const SDL_PixelFormat* target)
{
    const Uint32 sourceMasks[3] = {source->Rmask, source->Gmask, source->Bmask};
    const Uint32 targetMasks[4] = {target->Rmask, target->Gmask, target->Bmask, target->Amask};
    if (std::memcmp(sourceMasks, table.sourceMasks, sizeof sourceMasks) == 0
        && std::memcmp(targetMasks, table.targetMasks, sizeof targetMasks) == 0) {
        return table.pixels;
    }
    constexpr Uint32 pixelValues = 0x10000;
    const Uint8 shifts[3] = {source->Rshift, source->Gshift, source->Bshift};
    std::vector<Uint16> channelValues;
    size_t firstOf[4] = {};
    for (int c = 0; c < 3; ++c) {
        firstOf[c] = channelValues.size();
        for (Uint32 v = 0; v <= (sourceMasks[c] >> shifts[c]); ++v) {
            channelValues.push_back(static_cast<Uint16>(v << shifts[c]));
        }
    }
    firstOf[3] = channelValues.size();
    const std::vector<Uint32> channels = blitted(channelValues, source, target);
    table.pixels.clear();
    if (channels.size() == channelValues.size()) {
        table.pixels.resize(pixelValues);
        const bool redGreenBlueDown = (sourceMasks[0] | sourceMasks[1] | sourceMasks[2]) == 0xFFFF
                                      && shifts[0] > shifts[1] && shifts[1] > shifts[2]
                                      && shifts[2] == 0;
        if (redGreenBlueDown) {
            // The frame's layout: the pixels in order are every blue under
            // every green under every red, so the table is made run by run.
            Uint32* out = table.pixels.data();
            for (size_t r = firstOf[0]; r < firstOf[1]; ++r) {
                for (size_t g = firstOf[1]; g < firstOf[2]; ++g) {
                    const Uint32 redGreen = channels[r] | channels[g];
                    for (size_t b = firstOf[2]; b < firstOf[3]; ++b) {
                        *out++ = redGreen | channels[b];
                    }
                }
            }
        } else {
            for (Uint32 pixel = 0; pixel < pixelValues; ++pixel) {
                Uint32 composed = 0;
                for (int c = 0; c < 3; ++c) {
                    composed |= channels[firstOf[c] + ((pixel & sourceMasks[c]) >> shifts[c])];
                }
                table.pixels[pixel] = composed;
            }
        }
    }
    std::vector<Uint16> sample;
    for (Uint32 value = 0; value < pixelValues; value += 97) {
        sample.push_back(static_cast<Uint16>(value));
    }
    sample.push_back(0xFFFF);
    const std::vector<Uint32> sampled = blitted(sample, source, target);
    bool composedRight = !table.pixels.empty() && sampled.size() == sample.size();
    for (size_t i = 0; composedRight && i < sample.size(); ++i) {
        composedRight = table.pixels[sample[i]] == sampled[i];
    }
    if (!composedRight) {
        std::vector<Uint16> every(pixelValues);
        for (Uint32 value = 0; value < pixelValues; ++value) {
            every[value] = static_cast<Uint16>(value);
        }
        table.pixels = blitted(every, source, target);
    }
    std::memcpy(table.sourceMasks, sourceMasks, sizeof sourceMasks);
    std::memcpy(table.targetMasks, targetMasks, sizeof targetMasks);
    return table.pixels;
}
