// Font: glyph pixel art as text rows, the sheet and width table the game loads, and text on pictures.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "Font.h"

#include <array>

namespace font {
namespace {

// Glyphs drawn side by side: `codes` names them in order, and each row holds
// one space-separated run of pixels per glyph ('#' ink, '.' empty). A glyph is
// as wide as its runs. Rows 7 and 8 are below the baseline.
struct GlyphStrip {
    // The character at position k owns the k-th run of every row, so the order here must match the
    // art exactly.
    const char* codes;
    // Top row first. Each string holds one row of all the strip's glyphs, and the runs of one
    // glyph must have equal widths in all rows.
    std::vector<std::string> rows;
};

// Together the strips cover each character from '!' (33) to '~' (126). The space has no art, since
// a space separates the runs; its width comes from spaceAdvance instead. An escaped quote or
// backslash in `codes` is a single character and takes a single run.
const std::vector<GlyphStrip>& strips()
{
    static const std::vector<GlyphStrip> all = {
        {"ABCDEFGHIJKLM",
         {".###. ####. .###. ####. #### #### .###. #...# ### ..## #...# #... #...#",
          "#...# #...# #...# #...# #... #... #...# #...# .#. ...# #..#. #... ##.##",
          "#...# #...# #.... #...# #... #... #.... #...# .#. ...# #.#.. #... #.#.#",
          "##### ####. #.... #...# ###. ###. #.### ##### .#. ...# ##... #... #.#.#",
          "#...# #...# #.... #...# #... #... #...# #...# .#. ...# #.#.. #... #...#",
          "#...# #...# #...# #...# #... #... #...# #...# .#. #..# #..#. #... #...#",
          "#...# ####. .###. ####. #### #... .#### #...# ### .##. #...# #### #...#",
          "..... ..... ..... ..... .... .... ..... ..... ... .... ..... .... .....",
          "..... ..... ..... ..... .... .... ..... ..... ... .... ..... .... ....."}},
        {"NOPQRSTUVWXYZ",
         {"#...# .###. ####. .###. ####. .###. ##### #...# #...# #...# #...# #...# #####",
          "#...# #...# #...# #...# #...# #...# ..#.. #...# #...# #...# #...# #...# ....#",
          "##..# #...# #...# #...# #...# #.... ..#.. #...# #...# #...# .#.#. .#.#. ...#.",
          "#.#.# #...# ####. #...# ####. .###. ..#.. #...# #...# #.#.# ..#.. ..#.. ..#..",
          "#..## #...# #.... #.#.# #.#.. ....# ..#.. #...# .#.#. #.#.# .#.#. ..#.. .#...",
          "#...# #...# #.... #..#. #..#. #...# ..#.. #...# .#.#. ##.## #...# ..#.. #....",
          "#...# .###. #.... .##.# #...# .###. ..#.. .###. ..#.. #...# #...# ..#.. #####",
          "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....",
          "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ....."}},
        {"abcdefghijklm",
         {".... #... .... ...# .... .## .... #... # .# #... #. .....",
          ".... #... .... ...# .... #.. .... #... . .. #... #. .....",
          ".##. ###. .### .### .##. ### .### ###. # .# #..# #. ####.",
          "...# #..# #... #..# #..# #.. #..# #..# # .# #.#. #. #.#.#",
          ".### #..# #... #..# #### #.. #..# #..# # .# ##.. #. #.#.#",
          "#..# #..# #... #..# #... #.. #..# #..# # .# #.#. #. #.#.#",
          ".### ###. .### .### .### #.. .### #..# # .# #..# .# #.#.#",
          ".... .... .... .... .... ... ...# .... . .# .... .. .....",
          ".... .... .... .... .... ... .##. .... . #. .... .. ....."}},
        {"nopqrstuvwxyz",
         {".... .... .... .... .... .... .#. .... ..... ..... ..... .... ....",
          ".... .... .... .... .... .... .#. .... ..... ..... ..... .... ....",
          "###. .##. ###. .### #.## .### ### #..# #...# #...# #...# #..# ####",
          "#..# #..# #..# #..# ##.. #... .#. #..# #...# #...# .#.#. #..# ..#.",
          "#..# #..# #..# #..# #... .##. .#. #..# .#.#. #.#.# ..#.. #..# .#..",
          "#..# #..# #..# #..# #... ...# .#. #..# .#.#. #.#.# .#.#. #..# #...",
          "#..# .##. ###. .### #... ###. ..# .### ..#.. .#.#. #...# .### ####",
          ".... .... #... ...# .... .... ... .... ..... ..... ..... ...# ....",
          ".... .... #... ...# .... .... ... .... ..... ..... ..... .##. ...."}},
        {"0123456789",
         {".###. .#. .###. ####. ...#. ##### .###. ##### .###. .###.",
          "#...# ##. #...# ....# ..##. #.... #.... ....# #...# #...#",
          "#..## .#. ....# ....# .#.#. ####. #.... ...#. #...# #...#",
          "#.#.# .#. ...#. .###. #..#. ....# ####. ..#.. .###. .####",
          "##..# .#. ..#.. ....# ##### ....# #...# ..#.. #...# ....#",
          "#...# .#. .#... ....# ...#. #...# #...# ..#.. #...# ....#",
          ".###. ### ##### ####. ...#. .###. .###. ..#.. .###. .###.",
          "..... ... ..... ..... ..... ..... ..... ..... ..... .....",
          "..... ... ..... ..... ..... ..... ..... ..... ..... ....."}},
        {"!\"#$%&'()*+,-./",
         {"# #.# ..... ..#.. ##..# .##.. # .# #. ..... ..... .. .... . ...#",
          "# #.# .#.#. .#### ##.#. #..#. # #. .# #.#.# ..#.. .. .... . ...#",
          "# ... ##### #.#.. ...#. #.#.. . #. .# .###. ..#.. .. .... . ..#.",
          "# ... .#.#. .###. ..#.. .#... . #. .# ##### ##### .. #### . ..#.",
          "# ... ##### ..#.# .#... #.#.# . #. .# .###. ..#.. .. .... . .#..",
          ". ... .#.#. ####. .#.## #..#. . #. .# #.#.# ..#.. .# .... . .#..",
          "# ... ..... ..#.. #..## .##.# . .# #. ..... ..... .# .... # #...",
          ". ... ..... ..... ..... ..... . .. .. ..... ..... #. .... . ....",
          ". ... ..... ..... ..... ..... . .. .. ..... ..... .. .... . ...."}},
        {":;<=>?@[\\]^_`{|}~",
         {". .. .... .... .... .###. .###. ## #... ## ..#.. ..... #. ..# # #.. .....",
          ". .. ...# .... #... #...# #...# #. #... .# .#.#. ..... .# .#. # .#. .....",
          "# .# ..#. #### .#.. ....# #.### #. .#.. .# #...# ..... .. .#. # .#. .....",
          ". .. .#.. .... ..#. ...#. #.#.# #. .#.. .# ..... ..... .. #.. # ..# .##.#",
          ". .. ..#. #### .#.. ..#.. #.### #. ..#. .# ..... ..... .. .#. # .#. #..#.",
          "# .# ...# .... #... ..... #.... #. ..#. .# ..... ..... .. .#. # .#. .....",
          ". #. .... .... .... ..#.. .###. ## ...# ## ..... ..... .. ..# # #.. .....",
          ". .. .... .... .... ..... ..... .. .... .. ..... ##### .. ... # ... .....",
          ". .. .... .... .... ..... ..... .. .... .. ..... ..... .. ... # ... ....."}},
    };
    return all;
}

struct Glyph {
    int width = 0;                  // ink columns; 0 for no glyph
    std::vector<std::string> rows;  // glyphRows rows of `width` characters
};

// Advance of the space, in pixels at scale 1: about a narrow letter.
constexpr int spaceAdvance = 4;

// Cuts the strips into single glyphs, indexed by character code. The work is done once, on the
// first call, so a mistake in the art ends the program then, before any text is drawn. Codes
// without art keep width 0 and no rows.
const std::array<Glyph, 128>& glyphs()
{
    static const std::array<Glyph, 128> table = [] {
        std::array<Glyph, 128> t{};
        for (const GlyphStrip& s : strips()) {
            // drawText sizes its mask for glyphRows rows, so a taller strip would write beyond it.
            if (s.rows.size() != glyphRows) {
                fail(std::string("glyph strip ") + s.codes + " does not have 9 rows");
            }
            const std::string codes = s.codes;
            for (const std::string& row : s.rows) {
                size_t start = 0;
                for (size_t k = 0; k < codes.size(); ++k) {
                    const size_t end = row.find(' ', start);
                    // The last run has no space after it; npos makes substr take the rest of the
                    // row.
                    const size_t length = end == std::string::npos ? std::string::npos : end - start;
                    const std::string run = row.substr(start, length);
                    Glyph& g = t[static_cast<unsigned char>(codes[k])];
                    // The first row sets the glyph's width and later rows must match it, because
                    // ink() indexes every row by that width without a bounds check.
                    if (g.rows.empty()) {
                        g.width = static_cast<int>(run.size());
                    } else if (static_cast<int>(run.size()) != g.width) {
                        fail(std::string("glyph '") + codes[k] + "' has rows of different widths");
                    }
                    g.rows.push_back(run);
                    // The row ended while glyphs were still due. With 13 codes and only 12 runs,
                    // the search finds no space at k = 11, and the generator stops instead of
                    // giving the last glyph wrong pixels.
                    if (end == std::string::npos && k + 1 != codes.size()) {
                        fail(std::string("glyph strip ") + s.codes + " has a short row");
                    }
                    // After the last run `end` is npos and this wraps to 0, which does no harm:
                    // the check above lets that happen only when the loop is about to finish.
                    start = end + 1;
                }
            }
        }
        return t;
    }();
    return table;
}

// The caller must keep `row` below the number of rows and `col` below the width; a glyph without
// art has no valid position at all.
bool ink(const Glyph& g, int col, int row)
{
    return g.rows[static_cast<size_t>(row)][static_cast<size_t>(col)] == '#';
}

// Columns between one glyph's ink and the next: both outlines, which touch,
// plus (scale - 1) of air, so scaled text does not look cramped.
int inkGap(const TextStyle& style)
{
    // At scale 3 with a one-pixel outline this is 3 + 2 - 1 = 4: two outline columns and two of
    // air.
    return style.scale + 2 * style.outlineWidth - 1;
}

// How far the pen moves from the start of this character's ink to the start of the next.
// Measuring, drawing and the width table all use it, so they stay in step.
int advance(unsigned char c, const TextStyle& style)
{
    if (c == ' ') {
        // A space adds no ink gap of its own; the glyph before it has already added one.
        return spaceAdvance * style.scale;
    }
    // The mask keeps the index inside the 128 entries for bytes above 127, and drawText applies
    // the same one. A code without art still advances by the ink gap. 'A', 5 columns wide, at
    // scale 2 with outline 1 moves the pen 10 + 3 = 13.
    const Glyph& g = glyphs()[c & 0x7F];
    return g.width * style.scale + inkGap(style);
}

// `pixelRow` counts scaled rows from the glyph's top, not from the picture's, so the blend looks
// the same wherever the text stands.
Rgb inkColour(const TextStyle& style, int pixelRow)
{
    // Blend over the capital height, and keep descenders at the baseline colour.
    const int span = capRows * style.scale - 1;
    const int t = pixelRow < span ? pixelRow : span;
    // The blend weight runs from 0 on the top row to 256 on the last capital row. With span 13,
    // row 6 gives 6 * 256 / 13 = 118. The test avoids dividing by zero when span is 0.
    return mix(style.top, style.bottom, span > 0 ? t * 256 / span : 0);
}

}  // namespace

// The sheet's look is the default style at scale 1: ink one pixel in from the
// cell's corner, inside its one-pixel outline, so the advance (ink width plus
// both outline columns) ends just right of the outline.
const TextStyle sheetStyle;

// Draws each character that has art into its own cell, placed by its code, so a cell can be found
// from the code alone. Cells for other codes, the space among them, keep the picture's initial
// contents.
Image glyphSheet()
{
    Image sheet(sheetPixels, sheetPixels);
    for (int code = 33; code < 127; ++code) {
        Image cell(cellPixels, cellPixels);
        // Moving the ink in by the outline's width puts the outline's first column and row at 0 of
        // the cell.
        const int inset = sheetStyle.outlineWidth;
        drawText(cell, inset, inset, std::string(1, static_cast<char>(code)), sheetStyle);
        // The low four bits pick the column and the high four the row. 'A' (0x41) goes to column 1
        // at y = 64. The y value is the row number times 16 already, so it matches cells 16 pixels
        // high.
        sheet.draw(cell, (code & 0x0F) * cellPixels, code & 0xF0);
    }
    return sheet;
}

// One entry for each possible byte, so a lookup needs no range check; codes without a glyph stay
// 0. It starts at 32, not 33 as the sheet does, because the space has an advance but no picture.
// With a one-pixel outline at scale 1, 'A' gets 5 + 2 = 7 and the space 4.
std::vector<uint8_t> widthTable()
{
    std::vector<uint8_t> widths(256, 0);
    for (int code = 32; code < 127; ++code) {
        const int width = advance(static_cast<unsigned char>(code), sheetStyle);
        widths[static_cast<size_t>(code)] = static_cast<uint8_t>(width);
    }
    return widths;
}

// Measures from the first glyph's ink to the end of the last, without outer outline or shadow. At
// scale 1 with outline 1, "AB" is 7 + 7 - 2 = 12. A trailing space counts in full, so "A " is 7 +
// 4 = 11.
int textWidth(const std::string& text, const TextStyle& style)
{
    int width = 0;
    for (unsigned char c : text) {
        width += advance(c, style);
    }
    // The last glyph's trailing gap is not ink.
    return text.empty() ? 0 : width - (text.back() == ' ' ? 0 : inkGap(style));
}

// Takes x, y as the top left corner of the ink area, so outline and shadow reach outside it. The
// text is first built as a mask in memory, then painted in two passes: the shadow, then outline
// and ink over it. Pixels that belong to none of these are left as they were, so the background
// shows through.
void drawText(Image& image, int x, int y, const std::string& text, const TextStyle& style)
{
    const int s = style.scale;
    // Room on each side of the mask for outline and shadow together, since the painting loops
    // visit only pixels inside it.
    const int border = style.outlineWidth + style.shadowOffset;
    const int w = textWidth(text, style) + 2 * border + 1;
    const int h = glyphRows * s + 2 * border + 1;
    // Ink mask first, with each ink pixel's row for the colour blend; the
    // outline and shadow are grown from it.
    std::vector<int> inkRow(static_cast<size_t>(w * h), -1);
    int pen = border;
    for (unsigned char c : text) {
        const Glyph& g = glyphs()[c & 0x7F];
        // A space or a character without art has no rows, so nothing is marked and only the pen
        // moves.
        for (int row = 0; row < static_cast<int>(g.rows.size()); ++row) {
            for (int col = 0; col < g.width; ++col) {
                if (!ink(g, col, row)) {
                    continue;
                }
                // Each art pixel becomes a block of s by s. With s = 2 and the pen at 1, column 3
                // fills mask columns 7 and 8.
                for (int j = 0; j < s; ++j) {
                    for (int i = 0; i < s; ++i) {
                        const int px = pen + col * s + i;
                        const int py = border + row * s + j;
                        // Stores the row within the glyph, which inkColour needs later. Row 0 is
                        // ink too, so -1 marks empty and the test for ink is >= 0.
                        inkRow[static_cast<size_t>(py * w + px)] = row * s + j;
                    }
                }
            }
        }
        pen += advance(c, style);
    }
    // The bounds are checked before the lookup because nearInk asks about positions beyond the
    // mask's edges.
    auto isInk = [&](int px, int py) {
        return px >= 0 && py >= 0 && px < w && py < h && inkRow[static_cast<size_t>(py * w + px)] >= 0;
    };
    // Searches a square, so diagonal neighbours count and outline corners come out square. With
    // reach 0 it tests only the pixel itself, which gives a shadow without outline the shape of
    // the bare ink.
    auto nearInk = [&](int px, int py, int reach) {
        for (int j = -reach; j <= reach; ++j) {
            for (int i = -reach; i <= reach; ++i) {
                if (isInk(px + i, py + j)) {
                    return true;
                }
            }
        }
        return false;
    };
    // Mask position (border, border) must land on (x, y), so the mask's origin lies that far up
    // and left.
    const int ox = x - border;
    const int oy = y - border;
    const int o = style.outlineWidth;
    // The shadow goes first, because the next pass has to paint over the part lying under the
    // text.
    if (style.shadowOffset > 0) {
        const int d = style.shadowOffset;
        for (int py = 0; py < h; ++py) {
            for (int px = 0; px < w; ++px) {
                // Looks back up and left by d, which moves the outlined shape down and right. With
                // d = 2 and outline 1, a single ink pixel at column 5 casts its shadow on columns
                // 6 to 8.
                if (nearInk(px - d, py - d, o)) {
                    image.set(ox + px, oy + py, style.shadow);
                }
            }
        }
    }
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            // Ink is tested first: an ink pixel is also near ink, so the other order would cover
            // the letters with the outline colour.
            if (isInk(px, py)) {
                image.set(ox + px, oy + py, inkColour(style, inkRow[static_cast<size_t>(py * w + px)]));
            } else if (o > 0 && nearInk(px, py, o)) {
                image.set(ox + px, oy + py, style.outline);
            }
        }
    }
}

void drawCentred(Image& image, int centreX, int y, const std::string& text, const TextStyle& style)
{
    // Only the width from textWidth counts, so a shadow does not shift the text. A width of 13
    // centred on 160 starts at 154 and ends at 166.
    drawText(image, centreX - textWidth(text, style) / 2, y, text, style);
}

}  // namespace font
