// Tests of the sprite core: frame cutting, frame choice, drawing, visibility and the on-screen test.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "sprite/VoSprite.h"
#include "support/FakeClock.h"
#include "support/Video.h"

namespace {

using testvideo::Colour;

// Frame cells are painted 'a', 'b', ... in the colours below; 'x' marks sheet
// pixels that belong to no frame. The screen is painted magenta first, a
// colour no frame holds, so a frame drawn too large or too small shows.
const std::vector<Colour> cellColours = {
    {'a', 255, 0, 0},   {'b', 0, 255, 0},   {'c', 0, 0, 255},      {'d', 255, 255, 0},
    {'e', 0, 255, 255}, {'f', 255, 255, 255}, {'x', 128, 128, 128}};
const Colour background = {'m', 255, 0, 255};

// A sheet of `sheetW` x `sheetH` pixels cut into `columns` x `rows` cells of
// `cellW` x `cellH`; cell (i, j) is painted with cell colour j * columns + i.
std::vector<std::string> cellSheet(int sheetW, int sheetH, int columns, int rows, int cellW,
                                   int cellH)
{
    // Every pixel starts as 'x', so whatever the cells don't reach keeps the leftover colour. A 21
    // x 10 sheet in 2 x 3 cells of 10 x 3 leaves column 20 (i = 2) and row 9 (j = 3) that way.
    std::vector<std::string> picture(sheetH, std::string(sheetW, 'x'));
    for (int py = 0; py < sheetH; ++py) {
        for (int px = 0; px < sheetW; ++px) {
            const int i = px / cellW;
            const int j = py / cellH;
            if (i < columns && j < rows) {
                // In the 3 x 2 grid of 30 x 20 cells, pixel (65, 25) has i = 2 and j = 1, so it
                // gets 'a' + 1 * 3 + 2, which is 'f'.
                picture[py][px] = static_cast<char>('a' + j * columns + i);
            }
        }
    }
    return picture;
}

// A null rectangle makes the fill cover the whole screen, and mapping through the screen's own
// format keeps the colour right at any pixel depth.
void paintScreen(const Colour& c)
{
    SDL_Surface* screen = SDL_GetVideoSurface();
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, c.r, c.g, c.b));
}

// Only the red, green and blue parts are compared; the letter in a Colour matters just when a
// picture is written.
bool screenIs(int x, int y, const Colour& c)
{
    return testvideo::screenPixelIs(x, y, c.r, c.g, c.b);
}

const Colour white = {'#', 255, 255, 255};
const Colour black = {'.', 0, 0, 0};

// Each test gets a freshly opened black screen. Sprites that are locals of a test body are
// destroyed before TearDown runs, so their surfaces go before the screen closes.
class SpriteTest : public ::testing::Test {
protected:
    // The dummy display starts with whatever its memory held.
    void SetUp() override
    {
        // The screen must be open before it is painted, because paintScreen asks SDL for the
        // current video surface and there is none until then.
        testvideo::openScreen();
        paintScreen(black);
    }
    void TearDown() override { testvideo::closeScreen(); }

    // A solid white sprite of `w` x `h` pixels, keyed black.
    std::unique_ptr<VoSprite> whiteSprite(int w, int h)
    {
        // The file name is fixed, so a second call within a test writes the same file again. No
        // white pixel matches the black key, which leaves the whole w x h area drawn; the caller
        // still has to place the sprite.
        const std::string path = testvideo::writeSolidBmp("white.bmp", w, h, 255, 255, 255);
        auto sprite = std::make_unique<VoSprite>(path.c_str(), 1u);
        sprite->setColorKey(0, 0, 0);
        return sprite;
    }

    FakeClock clock{1000};
};

// The expected frame size is the sheet size divided by the columns and rows with the remainder
// dropped. The expected insets are a tenth of the frame size, also rounded down: 33 x 16 gives 3
// and 1, and 9 x 25 gives 0 and 2.
struct CutCase {
    const char* name;
    int sheetW, sheetH;
    unsigned columns, rows;  // rows 0: the strip constructor with `columns` frames
    int frameW, frameH;
    int insetX, insetY;
};
// Test names in the runner show the case name rather than the raw bytes.
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class FrameCutting : public SpriteTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(FrameCutting, CutsEqualFramesNumberedRowByRow)
{
    const CutCase& c = GetParam();
    const unsigned gridRows = c.rows == 0 ? 1 : c.rows;
    const std::string path = testvideo::writeBmp(
        "sheet.bmp",
        cellSheet(c.sheetW, c.sheetH, static_cast<int>(c.columns), static_cast<int>(gridRows),
                  c.frameW, c.frameH),
        cellColours);
    std::unique_ptr<VoSprite> sprite =
        c.rows == 0 ? std::make_unique<VoSprite>(path.c_str(), c.columns)
                    : std::make_unique<VoSprite>(path.c_str(), c.columns, c.rows);

    // The count may not go above six, since cellColours holds six frame colours and its seventh
    // entry is the leftover grey. The 3 x 2 grid uses all six.
    const unsigned count = c.columns * gridRows;
    ASSERT_EQ(sprite->frameCount, count);
    EXPECT_EQ(sprite->getWidth(), c.frameW);
    EXPECT_EQ(sprite->getHeight(), c.frameH);
    EXPECT_EQ(sprite->insetX, c.insetX);
    EXPECT_EQ(sprite->insetY, c.insetY);
    EXPECT_EQ(sprite->lastFrame, count - 1);
    EXPECT_EQ(sprite->animationStack[0].lastFrame, count - 1);

    for (unsigned n = 0; n < count; ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        // Repainting for each frame keeps pixels of the frame before from passing as part of this
        // one.
        paintScreen(background);
        sprite->setFrame(n);
        // No position is set anywhere in this test, so the scan below, which starts at (0, 0),
        // relies on a new sprite drawing in the top-left corner.
        sprite->draw();
        const Colour& expected = cellColours[n];
        int wrong = 0;
        // The bounds are inclusive on purpose: one extra row and column must still show the
        // background, which catches a frame cut too large. A 16 x 16 frame is checked over 17 x 17
        // pixels.
        for (int py = 0; py <= c.frameH; ++py) {
            for (int px = 0; px <= c.frameW; ++px) {
                const bool inside = px < c.frameW && py < c.frameH;
                // Mismatches are added up as 0 or 1, so a bad frame reports one failure with a
                // count instead of hundreds of lines.
                wrong += !screenIs(px, py, inside ? expected : background);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, FrameCutting,
    ::testing::Values(CutCase{"StripOf4", 64, 16, 4, 0, 16, 16, 1, 1},
                      CutCase{"Grid3x2", 90, 40, 3, 2, 30, 20, 3, 2},
                      CutCase{"StripOf3LeavesLastColumn", 100, 16, 3, 0, 33, 16, 3, 1},
                      CutCase{"Grid2x3LeavesColumnAndRow", 21, 10, 2, 3, 10, 3, 1, 0},
                      CutCase{"NarrowTallSingleFrame", 9, 25, 1, 0, 9, 25, 0, 2}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.name; });

// The message is the part of the error text expected after the file name. It is used as a regular
// expression, so special characters in a new case need escaping.
struct RefusedSheet {
    const char* name;
    int sheetW, sheetH;
    unsigned columns, rows;  // rows 0: the strip constructor
    const char* message;
};
void PrintTo(const RefusedSheet& c, std::ostream* os) { *os << c.name; }

class RefusedSheets : public SpriteTest, public ::testing::WithParamInterface<RefusedSheet> {};

TEST_P(RefusedSheets, StopTheProgramNamingTheSheet)
{
    // This style starts the test program afresh for the child process instead of only forking it,
    // so the child opens its own screen in SetUp and does not inherit SDL's state halfway.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const RefusedSheet& c = GetParam();
    const std::string path = testvideo::writeSolidBmp("small.bmp", c.sheetW, c.sheetH, 9, 9, 9);
    // The constructor runs in the child, which must exit with code 1 and print the sheet's name
    // followed by the message. A constructor that returns normally fails the test.
    EXPECT_EXIT(
        {
            if (c.rows == 0) {
                VoSprite sprite(path.c_str(), c.columns);
            } else {
                VoSprite sprite(path.c_str(), c.columns, c.rows);
            }
        },
        ::testing::ExitedWithCode(1), std::string("small\\.bmp.*") + c.message);
}

// The first two cases would give frames of size zero: 3 / 4 is 0 pixels wide and 4 / 5 is 0 pixels
// high. In the last, rows 0 picks the strip constructor, and 0 columns would make the division
// itself invalid.
INSTANTIATE_TEST_SUITE_P(
    Sheets, RefusedSheets,
    ::testing::Values(
        RefusedSheet{"StripTooNarrow", 3, 8, 4, 0, "sheet 3 pixels wide cannot hold 4 frames"},
        RefusedSheet{"GridTooShort", 8, 4, 1, 5, "sheet 4 pixels high cannot hold 5 rows"},
        RefusedSheet{"NoFrames", 8, 8, 0, 0, "cannot be cut into 0 frames"}),
    [](const ::testing::TestParamInfo<RefusedSheet>& info) { return info.param.name; });

TEST_F(SpriteTest, SetFrameClampsToTheLastFrame)
{
    const std::string path = testvideo::writeSolidBmp("strip.bmp", 16, 4, 255, 255, 255);
    VoSprite sprite(path.c_str(), 4u);
    // UINT_MAX catches a clamp that adds one to the index before comparing, as that sum wraps to
    // 0. Going from 3 back to 2 shows that the frame can also move backwards.
    const struct {
        unsigned index, expected;
    } cases[] = {{0, 0}, {3, 3}, {2, 2}, {4, 3}, {1000, 3}, {UINT_MAX, 3}};
    for (const auto& c : cases) {
        sprite.setFrame(c.index);
        EXPECT_EQ(sprite.getFrameCounter(), c.expected) << "index " << c.index;
        // The pointers are compared, so the current surface has to be the very one stored in
        // frames and not an equal copy.
        EXPECT_EQ(sprite.frameSurface, sprite.frames[c.expected]) << "index " << c.index;
    }
}

// drawnX and drawnY are the place after scrolling, truncation and the stop at 0, while getX and
// getY are the truncated position without the scroll offset. In ScrollOffset, 20.5 - 8 is 12.5 and
// draws at 12, yet getX gives 20.
struct DrawCase {
    const char* name;
    float x, y;
    int xoff, yoff;
    int drawnX, drawnY;  // where the 2 x 2 sprite's top-left pixel lands
    int getX, getY;
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class DrawPosition : public SpriteTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawPosition, TruncatesTowardZeroAndDrawsNegativeAtTheEdge)
{
    const DrawCase& c = GetParam();
    std::unique_ptr<VoSprite> sprite = whiteSprite(2, 2);
    sprite->x = c.x;
    sprite->y = c.y;
    // The screen position is worked out here from x, y and the offsets, so it has to follow the
    // assignments and come before draw.
    sprite->updateScreenPosition(c.xoff, c.yoff);
    sprite->draw();

    EXPECT_EQ(sprite->getX(), c.getX);
    EXPECT_EQ(sprite->getY(), c.getY);
    // Both opposite corners must be white and the pixels just past the right and bottom edges
    // black. At -3.7 this shows the sprite moved whole to column 0, not cut off at the left.
    EXPECT_TRUE(screenIs(c.drawnX, c.drawnY, white));
    EXPECT_TRUE(screenIs(c.drawnX + 1, c.drawnY + 1, white));
    EXPECT_TRUE(screenIs(c.drawnX + 2, c.drawnY, black));
    EXPECT_TRUE(screenIs(c.drawnX, c.drawnY + 2, black));
    // At column 0 there is no pixel further left to read.
    if (c.drawnX > 0) {
        EXPECT_TRUE(screenIs(c.drawnX - 1, c.drawnY, black));
    }
    if (c.drawnY > 0) {
        EXPECT_TRUE(screenIs(c.drawnX, c.drawnY - 1, black));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, DrawPosition,
    ::testing::Values(DrawCase{"NegativeXAtZero", -3.7f, 5.0f, 0, 0, 0, 5, -3, 5},
                      DrawCase{"FractionDropped", 12.9f, 5.0f, 0, 0, 12, 5, 12, 5},
                      DrawCase{"NegativeYAtZero", 5.0f, -0.5f, 0, 0, 5, 0, 5, 0},
                      DrawCase{"AlmostNextRow", 7.0f, 30.99f, 0, 0, 7, 30, 7, 30},
                      DrawCase{"ScrollOffset", 20.5f, 40.0f, 8, 30, 12, 10, 20, 40},
                      DrawCase{"ScrolledPastTheEdge", 3.0f, 3.0f, 10, 0, 0, 3, 3, 3}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

// The game's sheets, every frame, drawn where the screen clips them or not,
// must leave every pixel of a screen of noise as the media layer's blit of
// the frame at the drawing place does.
struct SheetDrawCase {
    const char* name;
    const char* path;
    unsigned frames;
    float x, y;
};
void PrintTo(const SheetDrawCase& c, std::ostream* os) { *os << c.name; }

class SheetDrawing : public SpriteTest, public ::testing::WithParamInterface<SheetDrawCase> {};

TEST_P(SheetDrawing, LeavesThePixelsOfTheFramesBlit)
{
    const SheetDrawCase& c = GetParam();
    VoSprite sprite(c.path, c.frames);
    sprite.setColorKey(0, 0, 0);
    SDL_Surface* screen = SDL_GetVideoSurface();
    for (unsigned n = 0; n < c.frames; ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        testvideo::paintNoise(screen, n);
        // The copy is taken after the noise and before the sprite draws, so both surfaces start
        // out equal. The deleter frees it at the end of each round.
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> reference(testvideo::copyOf(screen),
                                                                       SDL_FreeSurface);
        const std::vector<Uint8> before = testvideo::pixelsOf(screen);
        sprite.setFrame(n);
        sprite.x = c.x;
        sprite.y = c.y;
        sprite.updateScreenPosition(0, 0);
        sprite.draw();
        SDL_Rect source = {0, 0, static_cast<Uint16>(sprite.getWidth()),
                           static_cast<Uint16>(sprite.getHeight())};
        // With a zero scroll offset getX and getY are also the truncated screen place, so raising
        // them to 0 gives the drawing place: y = -4.5 becomes -4 and then 0. SDL ignores the width
        // and height of a target rectangle.
        SDL_Rect at = {static_cast<Sint16>(std::max(sprite.getX(), 0)),
                       static_cast<Sint16>(std::max(sprite.getY(), 0)), 0, 0};
        // The sprite's own frame surface is the source, so its colour key applies to the reference
        // as well.
        SDL_BlitSurface(sprite.frameSurface, &source, reference.get(), &at);
        const std::vector<Uint8> drawn = testvideo::pixelsOf(screen);
        EXPECT_EQ(drawn, testvideo::pixelsOf(reference.get()));
        // Without this, a frame that is wholly keyed out or clipped away would match its reference
        // while testing nothing.
        EXPECT_NE(drawn, before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetDrawing,
    ::testing::Values(
        SheetDrawCase{"Invader", "bitmaps/invader11.bmp", 2, 150.0f, 154.0f},
        SheetDrawCase{"BrickWornStepByStep", "bitmaps/shieldelement.bmp", 8, 30.0f, 190.0f},
        SheetDrawCase{"MothershipLeaving", "bitmaps/mothership2.bmp", 4, 301.4f, 5.0f},
        SheetDrawCase{"ExplosionAtTheBottom", "bitmaps/damage2.bmp", 6, 148.0f, 233.0f},
        SheetDrawCase{"BombAboveTheTop", "bitmaps/bomb.bmp", 1, 12.0f, -4.5f},
        SheetDrawCase{"TankPastTheLeft", "bitmaps/tank.bmp", 1, -11.0f, 220.0f}),
    [](const ::testing::TestParamInfo<SheetDrawCase>& info) { return info.param.name; });

TEST_F(SpriteTest, HiddenSpriteDrawsNothing)
{
    std::unique_ptr<VoSprite> sprite = whiteSprite(2, 2);
    sprite->setPosition(4, 4);
    sprite->updateScreenPosition(0, 0);

    // The return value is the new state, not the old one.
    EXPECT_FALSE(sprite->toggleVisible());
    EXPECT_FALSE(sprite->isVisible());
    sprite->draw();
    EXPECT_TRUE(screenIs(4, 4, black));

    EXPECT_TRUE(sprite->toggleVisible());
    // The same sprite at the same place now shows, which proves that the black pixel above came
    // from hiding it and not from a wrong position.
    sprite->draw();
    EXPECT_TRUE(screenIs(4, 4, white));
}

TEST_F(SpriteTest, KeyColouredPixelsLeaveTheTargetAsItWas)
{
    const Colour red = {'r', 255, 0, 0};
    const std::string path = testvideo::writeBmp("keyed.bmp", {"#.", ".#"});
    VoSprite keyed(path.c_str(), 1u);
    VoSprite unkeyed(path.c_str(), 1u);
    keyed.setColorKey(0, 0, 0);

    // On a black screen a skipped black pixel and a drawn one would look alike; red tells them
    // apart.
    paintScreen(red);
    unkeyed.setPosition(0, 0);
    unkeyed.updateScreenPosition(0, 0);
    unkeyed.draw();
    keyed.setPosition(10, 0);
    keyed.updateScreenPosition(0, 0);
    keyed.draw();

    // Each sprite has a surface of its own: keying one leaves the other opaque.
    EXPECT_TRUE(screenIs(0, 0, white));
    EXPECT_TRUE(screenIs(1, 0, black));
    EXPECT_TRUE(screenIs(10, 0, white));
    // Column 11 is the second pixel of the keyed sprite's top row, the black '.', so the red shows
    // through. The same pixel of the unkeyed sprite, at (1, 0), stays black.
    EXPECT_TRUE(screenIs(11, 0, red));
    EXPECT_TRUE(screenIs(11, 1, white));
}

TEST_F(SpriteTest, SpriteOutlivesAnotherBuiltFromTheSameFile)
{
    const std::string path = testvideo::writeSolidBmp("shared.bmp", 2, 2, 255, 255, 255);
    auto first = std::make_unique<VoSprite>(path.c_str(), 1u);
    VoSprite second(path.c_str(), 1u);
    // Keying white on the first sprite and then destroying it would make the second one vanish, or
    // draw from a freed surface, if the two shared their pixels.
    first->setColorKey(255, 255, 255);
    first.reset();

    second.setPosition(3, 3);
    second.updateScreenPosition(0, 0);
    second.draw();
    EXPECT_TRUE(screenIs(3, 3, white));
}

Uint32 bitsOf(float value)
{
    Uint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct OnScreenCase {
    const char* name;
    float x, y;
    int xoff, yoff;
    bool visible;
    bool onScreen;
};
void PrintTo(const OnScreenCase& c, std::ostream* os) { *os << c.name; }

class OnScreen : public SpriteTest, public ::testing::WithParamInterface<OnScreenCase> {};

// The corner must lie from 0 up to but not including 320 across and 240 down, after the offsets
// are taken off. At x = -0.5 most of the 4 x 4 sprite could still be seen, but the answer is no.
TEST_P(OnScreen, OnlyTheTopLeftCornerCounts)
{
    const OnScreenCase& c = GetParam();
    std::unique_ptr<VoSprite> sprite = whiteSprite(4, 4);
    sprite->x = c.x;
    sprite->y = c.y;
    sprite->setVisible(c.visible);

    // This call has to come before the checks of screenX and screenY, since it is what sets them,
    // for hidden sprites too.
    EXPECT_EQ(sprite->isOnScreen(c.xoff, c.yoff), c.onScreen);
    // The test refreshes the screen position whatever its answer.
    // To the bit, so that a zero keeps its sign and a NaN stays one.
    EXPECT_EQ(bitsOf(sprite->screenX), bitsOf(c.x - static_cast<float>(c.xoff)));
    EXPECT_EQ(bitsOf(sprite->screenY), bitsOf(c.y - static_cast<float>(c.yoff)));
}

// Several cases break an answer reached through whole numbers: -0.5 would truncate to 0 and count
// as inside, and 3e9 does not fit an int. A NaN fails every ordered comparison, so a test phrased
// as "not outside" would wrongly let it in. ScrolledIntoView lands at (310, 230).
INSTANTIATE_TEST_SUITE_P(
    Corners, OnScreen,
    ::testing::Values(OnScreenCase{"HalfPixelBeforeRightEdge", 319.5f, 0.0f, 0, 0, true, true},
                      OnScreenCase{"AtRightEdge", 320.0f, 0.0f, 0, 0, true, false},
                      OnScreenCase{"HalfPixelLeft", -0.5f, 10.0f, 0, 0, true, false},
                      OnScreenCase{"Hidden", 10.0f, 10.0f, 0, 0, false, false},
                      OnScreenCase{"Origin", 0.0f, 0.0f, 0, 0, true, true},
                      OnScreenCase{"HalfPixelAboveBottomEdge", 0.0f, 239.5f, 0, 0, true, true},
                      OnScreenCase{"AtBottomEdge", 0.0f, 240.0f, 0, 0, true, false},
                      OnScreenCase{"JustAbove", 10.0f, -0.1f, 0, 0, true, false},
                      OnScreenCase{"ScrolledIntoView", 330.0f, 250.0f, 20, 20, true, true},
                      OnScreenCase{"ScrolledOutOfView", 10.0f, 10.0f, 11, 0, true, false},
                      OnScreenCase{"NegativeZero", -0.0f, -0.0f, 0, 0, true, true},
                      OnScreenCase{"FarRight", 3e9f, 10.0f, 0, 0, true, false},
                      OnScreenCase{"FarLeft", -3e9f, 10.0f, 0, 0, true, false},
                      OnScreenCase{"NotANumber", std::nanf(""), 10.0f, 0, 0, true, false},
                      OnScreenCase{"Infinite", 10.0f, HUGE_VALF, 0, 0, true, false}),
    [](const ::testing::TestParamInfo<OnScreenCase>& info) { return info.param.name; });

}  // namespace
