// FrameScaler: the frame drawn onto the video surface in its format, each pixel a whole block.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include <vector>

// Sharp pixels: each frame pixel is converted once and written as an N x N
// block. From 16 to 32 bits the colours come from a ColourTable, the ones
// SDL's general blitter gives; between equal formats pixels are copied; other
// formats go through SDL's blitter first.
class FrameScaler {
public:
    // Whether the scaler converts from `in` to `out` by itself, without SDL's
    // blitter.
    static bool converts(const SDL_PixelFormat* in, const SDL_PixelFormat* out);

    // Draws `source` into `target` with every pixel an `scale` x `scale`
    // block, its top-left corner at (x, y), converted once to the target's
    // format with the colours SDL's general blitter gives. Clipped by SDL's
    // blitter, unscaled, where the blocks would not fit.
    static void drawScaled(SDL_Surface* source, SDL_Surface* target, int scale, int x, int y);

    // As drawScaled, but only where `source` differs from `drawn`, its pixels
    // as drawn last (rows without padding); all of it where `drawn` does not
    // hold a whole source. `drawn` is brought up to date. Returns the part of
    // the target drawn, zero-sized when nothing changed.
    static SDL_Rect drawChanges(SDL_Surface* source, SDL_Surface* target, int scale, int x, int y,
                                std::vector<Uint8>& drawn);
};
