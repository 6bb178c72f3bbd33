// FontFixture: a working folder with a glyph sheet and width table that tests control.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace testfont {

// Colour of the one-pixel-wide bar that fills column 0 of a code's cell in
// the test sheet; everything else in the sheet is black. Each code's colour
// is distinct enough to survive 16-bit pixels.
void glyphColour(unsigned code, Uint8& r, Uint8& g, Uint8& b);

// Changes into a fresh folder holding bitmaps/vera.bmp (the test sheet,
// `sheetSize` pixels square) and, unless `widths` is null, bitmaps/vera.dat
// holding exactly `widths`. The destructor goes back to the previous folder.
class Folder {
public:
    Folder(const std::vector<Uint8>* widths, int sheetSize = 256);
    ~Folder();

private:
    std::string previous;
};

// True when the screen shows code's bar from (x, y) down 16 rows, and the
// column to its right is still `background`.
bool glyphAt(unsigned code, int x, int y);

}  // namespace testfont
