// ColourTable: each 16-bit frame pixel as a 32-bit display shows it, made once by SDL's blitter.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include <vector>

// The colours are exactly those SDL showed when it kept a 16-bit mode in a
// shadow surface on a 32-bit display. That is SDL's general converter, which
// works pixel by pixel and is the slowest of its paths; its table-driven path
// for 16 to 32 bits fills the low bits of each channel instead and shows
// other colours. So SDL converts each value once, and the present looks them up.
class ColourTable {
public:
    // Whether a table converts from `source` to `target`: 16 to 32 bits a
    // pixel, neither with a palette.
    static bool fits(const SDL_PixelFormat* source, const SDL_PixelFormat* target);

    // The table for these formats, indexed by the 16-bit pixel; empty when it
    // cannot be made. The last one made is kept.
    static const std::vector<Uint32>& between(const SDL_PixelFormat* source,
                                              const SDL_PixelFormat* target);
};
