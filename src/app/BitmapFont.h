// BitmapFont: draws texts from a 16 x 16 glyph sheet and a 256-entry width table.
#pragma once

#include <SDL.h>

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

    // Advance width in pixels of each character code.
    Uint8 widths[256];
    // The glyph sheet in the display format, black transparent.
    SDL_Surface* sheet;

    static constexpr const char* sheetPath = "bitmaps/vera.bmp";
    static constexpr const char* widthTablePath = "bitmaps/vera.dat";
    // Side of one glyph cell in pixels; also the width used when the table is unusable.
    static constexpr int cellSize = 16;
};
