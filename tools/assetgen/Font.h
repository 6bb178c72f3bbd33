// Font: the hand-drawn pixel font, its glyph sheet and width table, and text drawn onto pictures.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Image.h"

namespace font {

// Glyph rows: 0 is the top of capitals and ascenders, 6 the baseline row,
// 7 and 8 hold descenders.
constexpr int glyphRows = 9;
constexpr int capRows = 7;
// The game's sheet: 16 x 16 cells of 16 x 16 pixels.
constexpr int cellPixels = 16;
constexpr int sheetPixels = 256;

// The glyph sheet the game draws its status line and score with: each
// printable glyph outlined in dark blue, ink starting one pixel in from its
// cell's top-left corner.
Image glyphSheet();
// The 256 advance widths in pixels that go with the sheet (0 for codes with
// no glyph).
std::vector<uint8_t> widthTable();

// How text is drawn onto a picture.
struct TextStyle {
    int scale = 1;                   // each glyph pixel becomes scale x scale
    Rgb top = {255, 255, 255};       // ink colour at the top of the capitals
    Rgb bottom = {176, 208, 255};    // ink colour at the baseline
    Rgb outline = {12, 10, 36};      // ring around the ink
    int outlineWidth = 1;            // pixels; 0 for none
    Rgb shadow = black;              // cast to the lower right
    int shadowOffset = 0;            // pixels; 0 for none
};

// Width in pixels of the ink of `text`, from its first ink column to its last.
int textWidth(const std::string& text, const TextStyle& style);
// Draws `text` with the top-left of its first capital's ink at (x, y).
void drawText(Image& image, int x, int y, const std::string& text, const TextStyle& style);
// The same, centred on the column `centreX`.
void drawCentred(Image& image, int centreX, int y, const std::string& text, const TextStyle& style);

}  // namespace font
