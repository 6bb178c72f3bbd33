// BitmapFont: draws texts from a 16 x 16 glyph sheet and a 256-entry width table.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>

#include "platform/draw/Drawing.h"

class BitmapFont {
public:
    // Loads "bitmaps/vera.bmp" and "bitmaps/vera.dat"; the video mode must be set.
    BitmapFont();
    ~BitmapFont();

    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // Draws `text` on the video surface with the top-left corner of its first
    // glyph cell at (x, y), in screen pixels. No line breaks.
    void drawText(int x, int y, const char* text);

    // Takes the first 256 bytes of `table` as the widths; a shorter table
    // gives every character the fixed pitch of one cell.
    void useWidthTable(const unsigned char* table, size_t size);

    // Advance width in pixels of each character code.
    Uint8 widths[256];
    // The glyph sheet in the display format, black transparent.
    SDL_Surface* sheet;
    // Each code's cell of the sheet as a surface of its own, cut to the part
    // that lies on the sheet, black transparent; null when none does, or
    // when all of it is black, since such a cell draws nothing. A glyph of
    // its own starts at its top, where a run-length-encoded blit from inside
    // the sheet would first walk every encoded row above its cell: for the
    // status line, more than the rest of a level frame costs.
    SDL_Surface* glyphs[256];
    // Each glyph's solid runs, read at its first drawing: a text draws the
    // same few glyphs frame after frame.
    std::unique_ptr<SolidRuns> glyphRuns[256];
    // The glyphs' colour key: black, as a pixel of the frame's format.
    Uint32 glyphKey = 0;

    static constexpr const char* sheetPath = "bitmaps/vera.bmp";
    static constexpr const char* widthTablePath = "bitmaps/vera.dat";
    // A table file larger than this is not read at all, in bytes.
    static constexpr size_t maxWidthTableBytes = 65536;
    // Side of one glyph cell in pixels; also the width used when the table is unusable.
    static constexpr int cellSize = 16;
};
