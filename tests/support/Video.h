// Video: test helpers for a dummy 320 x 240 x 16 display and small picture files.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace testvideo {

// Starts SDL video on the dummy driver with the game's mode; returns the screen.
SDL_Surface* openScreen(int width = 320, int height = 240, int bpp = 16);
void closeScreen();

// Reads the screen pixel at (x, y) as 8-bit r, g, b.
void screenRgb(int x, int y, Uint8& r, Uint8& g, Uint8& b);
bool screenPixelIs(int x, int y, Uint8 r, Uint8 g, Uint8 b);

// A 24-bit BMP picture described by rows of characters; each character maps
// to a colour through `palette` ('.' is black unless the palette says
// otherwise). Written to a fresh file under the test's temporary folder.
struct Colour {
    char key;
    Uint8 r, g, b;
};
std::string writeBmp(const std::string& name, const std::vector<std::string>& rows,
                     const std::vector<Colour>& palette = {});
// A `width` x `height` picture of one colour.
std::string writeSolidBmp(const std::string& name, int width, int height, Uint8 r, Uint8 g,
                          Uint8 b);

// Fills `surface` with pixel values that follow from `seed` alone, none of
// them the same as its neighbour's, so that a pixel drawn or left out shows.
void paintNoise(SDL_Surface* surface, unsigned seed);
// The pixels of `surface`, row by row without the padding at the rows' ends.
std::vector<Uint8> pixelsOf(SDL_Surface* surface);
// A software surface of the same size, format and pixels.
SDL_Surface* copyOf(SDL_Surface* surface);

// Whether the media layer is the SDL 1.2 API on SDL2 (versions 1.2.50 on),
// which differs from SDL 1.2 itself in a few places the tests name.
bool onSdl2();

// A folder of its own for the running test, created on demand.
std::string tempDir();

}  // namespace testvideo
