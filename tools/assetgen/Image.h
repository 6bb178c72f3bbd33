// Image: an RGB picture in memory, pixel-art helpers and the 24-bit BMP writer.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Fail.h"

struct Rgb {
    uint8_t r, g, b;
};

inline bool operator==(Rgb a, Rgb b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
inline bool operator!=(Rgb a, Rgb b)
{
    return !(a == b);
}

// Black is the game's transparent colour in every sprite sheet.
constexpr Rgb black = {0, 0, 0};

// Mix of a and b: `amount` out of 256 parts of b.
Rgb mix(Rgb a, Rgb b, int amount);
// The colour scaled by `percent`, clamped to 255.
Rgb shade(Rgb c, int percent);

// One pixel-art colour: the character used in the text rows and its colour.
struct Ink {
    char key;
    Rgb colour;
};
using Palette = std::vector<Ink>;

class Image {
public:
    Image(int width, int height, Rgb fill = black);

    int width() const { return w; }
    int height() const { return h; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }

    Rgb get(int x, int y) const;
    // Writes outside the picture are ignored, so drawing code may overrun.
    void set(int x, int y, Rgb c);
    // Puts c over the pixel with `alpha` out of 256.
    void blend(int x, int y, Rgb c, int alpha);
    void fill(int x, int y, int width, int height, Rgb c);
    // Copies every non-black pixel of `source`, each as a scale x scale block.
    void draw(const Image& source, int x, int y, int scale = 1);
    // A 1-pixel frame around the rectangle's inside edge.
    void frame(int x, int y, int width, int height, Rgb c);

    // Uncompressed 24-bit BMP, bottom-up rows padded to 4 bytes. Returns false
    // when the file cannot be written.
    bool writeBmp(const std::string& path) const;

private:
    int w, h;
    std::vector<Rgb> pixels;
};

// A picture from text rows: each character is looked up in `palette`; '.' is
// black. Every row must be as long as the first.
Image pixelArt(const std::vector<std::string>& rows, const Palette& palette);

// Frames side by side, all of the first frame's size: a sprite sheet.
Image strip(const std::vector<Image>& frames);
