// Tests of the bitmap font: width table variants, pen advance, transparency, and the very pixels of glyph blits.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BitmapFont.h"
#include "support/FakeClock.h"
#include "support/FontFixture.h"
#include "support/Video.h"

namespace {

// Each test writes a width table through testfont::Folder, builds a BitmapFont that picks it up,
// draws text and probes the screen for glyph bars or leftover blue. The folder has to be set up
// before the font and stay in scope, so every test declares them in that order. The parameterised
// suite checks the widths alone; the other tests check where the pen lands.
constexpr Uint8 backgroundBlue = 255;

class BitmapFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SDL_Surface* screen = testvideo::openScreen();
        // A fatal failure in SetUp makes gtest skip the test body, so no test draws on a null
        // screen.
        ASSERT_NE(screen, nullptr);
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, backgroundBlue));
    }
    void TearDown() override { testvideo::closeScreen(); }

    // The 255 must match backgroundBlue, or untouched pixels stop counting as background.
    static bool background(int x, int y) { return testvideo::screenPixelIs(x, y, 0, 0, 255); }
};

std::vector<Uint8> widthsOf(size_t size, Uint8 value)
{
    return std::vector<Uint8>(size, value);
}

struct TableCase {
    const char* name;
    bool present;
    size_t size;
    int expectedWidth;  // of every code
};

class WidthTableTest : public BitmapFontTest, public ::testing::WithParamInterface<TableCase> {};

// A table shorter than 256 bytes is dropped whole: with 255 bytes of 7, even code 0 gets 16. Of
// 300 bytes, the surplus 44 change nothing.
TEST_P(WidthTableTest, ReadsAFullTableAndFallsBackToFixedPitch)
{
    const TableCase& c = GetParam();
    const std::vector<Uint8> table = widthsOf(c.size, 7);
    testfont::Folder folder(c.present ? &table : nullptr);
    BitmapFont font;
    for (int code = 0; code < 256; ++code) {
        ASSERT_EQ(font.widths[code], c.expectedWidth) << "code " << code;
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, WidthTableTest,
                         ::testing::Values(TableCase{"exact", true, 256, 7},
                                           TableCase{"long", true, 300, 7},
                                           TableCase{"short", true, 100, 16},
                                           TableCase{"oneShort", true, 255, 16},
                                           TableCase{"empty", true, 0, 16},
                                           TableCase{"missing", false, 0, 16}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BitmapFontTest, PenAdvancesByEachCodesWidth)
{
    std::vector<Uint8> table = widthsOf(256, 16);
    table['A'] = 5;
    table['B'] = 9;
    testfont::Folder folder(&table);
    BitmapFont font;
    font.drawText(10, 20, "ABA");
    // The pen goes 10, 10 + 5 = 15, 15 + 9 = 24.
    EXPECT_TRUE(testfont::glyphAt('A', 10, 20));
    EXPECT_TRUE(testfont::glyphAt('B', 15, 20));
    EXPECT_TRUE(testfont::glyphAt('A', 24, 20));
    // Black pixels of a cell are transparent: the background shows between bars.
    EXPECT_TRUE(background(11, 20));
    // Column 23 is the last before the second A, and row 36 is the first below the 16-pixel cells
    // starting at 20.
    EXPECT_TRUE(background(23, 35));
    EXPECT_TRUE(background(10, 36));
}

TEST_F(BitmapFontTest, FixedPitchPutsFourDigitsSixteenPixelsApart)
{
    testfont::Folder folder(nullptr);
    BitmapFont font;
    font.drawText(100, 100, "1234");
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(testfont::glyphAt('1' + i, 100 + 16 * i, 100)) << "digit " << i;
    }
}

TEST_F(BitmapFontTest, WidthZeroOverprintsAndHighCodesComeFromTheLowerRows)
{
    std::vector<Uint8> table = widthsOf(256, 6);
    table['x'] = 0;
    testfont::Folder folder(&table);
    BitmapFont font;
    // Code 0xC8 is 200 = 12 * 16 + 8, so row 12, column 8; x adds 0, leaving the pen at 50.
    font.drawText(50, 60, "x\xC8");
    EXPECT_TRUE(testfont::glyphAt(0xC8, 50, 60));
}

TEST_F(BitmapFontTest, EmptyTextDrawsNothing)
{
    testfont::Folder folder(nullptr);
    BitmapFont font;
    font.drawText(0, 0, "");
    for (int x = 0; x < 32; ++x) {
        ASSERT_TRUE(background(x, 0));
    }
}

TEST_F(BitmapFontTest, CodesOutsideASmallSheetDrawNothingButStillAdvance)
{
    std::vector<Uint8> table = widthsOf(256, 8);
    testfont::Folder folder(&table, 128);  // rows 0 to 7 and columns 0 to 7 only
    BitmapFont font;
    // The literal is split because the A would otherwise be read as another hex digit of the
    // escape.
    font.drawText(0, 50, "\x0F" "A");  // code 15 lies in column 15, off the sheet
    EXPECT_TRUE(background(0, 50));
    EXPECT_TRUE(testfont::glyphAt('A', 8, 50));
}

// The game's own glyph sheet and widths, drawn over a screen of noise, must
// leave every pixel as the media layer's blits of the same glyphs one by one
// do, text after text: clipped at every edge, overlapping where a width is
// smaller than the glyph, and with codes of the sheet's lower half, which it
// leaves blank.
struct TextCase {
    const char* name;
    int x, y;
    std::vector<const char*> texts;  // drawn in turn, each on a screen of new noise
    int width;  // every code's, or 0 for the game's table
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TextPixels : public BitmapFontTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextPixels, AreThoseOfTheGlyphBlitsOneByOne)
{
    const TextCase& c = GetParam();
    BitmapFont font;  // from the repository's bitmaps/
    if (c.width != 0) {
        const std::vector<Uint8> table = widthsOf(256, static_cast<Uint8>(c.width));
        font.useWidthTable(table.data(), table.size());
    }
    SDL_Surface* screen = SDL_GetVideoSurface();
    int changed = 0;
    unsigned seed = 1;
    for (const char* text : c.texts) {
        SCOPED_TRACE(text);
        testvideo::paintNoise(screen, seed++);
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> reference(testvideo::copyOf(screen),
                                                                       SDL_FreeSurface);
        const std::vector<Uint8> before = testvideo::pixelsOf(screen);
        font.drawText(c.x, c.y, text);
        Sint16 pen = static_cast<Sint16>(c.x);
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
            SDL_Rect at = {pen, static_cast<Sint16>(c.y), 0, 0};
            SDL_BlitSurface(font.glyphs[*p], nullptr, reference.get(), &at);
            pen = static_cast<Sint16>(pen + font.widths[*p]);
        }
        const std::vector<Uint8> drawn = testvideo::pixelsOf(screen);
        EXPECT_EQ(drawn, testvideo::pixelsOf(reference.get()));
        changed += drawn != before;
    }
    EXPECT_EQ(changed, static_cast<int>(c.texts.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextPixels,
    ::testing::Values(
        TextCase{"StatusLineAsItChanges", 2, 1,
                 {"Level:1  Lives:4   Score:0  [28]", "Level:1  Lives:4   Score:10  [27]",
                  "Level:1  Lives:5   Score:10  [27] (C)"},
                 0},
        TextCase{"PastTheRightEdge", 290, 100, {"Score:1234", "Score:99"}, 0},
        TextCase{"PastTheLeftAndTop", -9, -6, {"Wgj@", "Qy"}, 0},
        TextCase{"PastTheBottom", 40, 230, {"Lives:3"}, 0},
        TextCase{"Overlapping", 30, 50, {"MWMW@@", "iiii"}, 3},
        TextCase{"LowerHalfCodes", 10, 200, {"A\xC8" "B\xFF\x80" "C"}, 16}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

}  // namespace
