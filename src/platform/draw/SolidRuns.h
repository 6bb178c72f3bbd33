// SolidRuns: a keyed picture's solid pixels as runs along its rows, drawn without the blit.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include <vector>

// What a colour-keyed blit of a 16-bit surface onto a surface of the same
// format does, done here: on the handheld's core a small picture's blit
// costs more in the media layer's calls and in its copy call per run than in
// pixels, and a level frame draws about a hundred of them, glyphs included.
// The runs are read once from the surface; drawing clips as SDL_BlitSurface
// clips and copies each solid pixel in place. Where the surfaces are of other
// formats, or the surface no longer has the key the runs were read with,
// drawing is SDL_BlitSurface itself (FastCopy decides).
class SolidRuns {
public:
    // Reads the pixels of `surface` whose colour bits differ from `key`'s (the
    // blit tells a pixel from the key by those alone); `surface` must not be
    // locked and is left as it was. Nothing is read from a surface that is
    // not 16 bits a pixel: such a one is always drawn by the media layer.
    void read(SDL_Surface* surface, Uint32 key);

    // Draws `surface`, the one the runs were read from, with its top-left
    // corner at (x, y) of `target`, as SDL_BlitSurface(surface, null, target,
    // {x, y}) with the colour key would.
    void draw(SDL_Surface* surface, SDL_Surface* target, Sint16 x, Sint16 y);

private:
    bool usable = false;
    const SDL_Surface* source = nullptr;  // the surface read
    Uint32 key = 0;  // pixel value in the surface's format
    int width = 0;   // pixels
    int height = 0;  // pixels
    int pitch = 0;   // pixels between the rows the runs are placed on
    // Row by row, left to right, each run in one word: how far on from the
    // last one it starts, on rows `pitch` pixels apart, and its length (see
    // SolidRuns.cpp).
    std::vector<Uint32> runs;
    std::vector<Uint16> pixels;  // the runs' pixels, one run after the other

    // Places the runs on rows `newPitch` pixels apart, the target's; false
    // where they cannot be.
    bool placeRows(int newPitch);
    bool drawsItself(const SDL_Surface* surface, const SDL_Surface* target) const;
};
