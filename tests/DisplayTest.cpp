// Tests of the display: window and fullscreen scales, the converting scaler, showing only changed frames, title.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/display/Display.h"
#include "platform/display/FrameScaler.h"
#include "platform/draw/PictureConverter.h"
#include "support/Video.h"

namespace {

struct ScaleCase {
    const char* name;
    int desktopWidth, desktopHeight;
    int windowScale, fullscreenScale;
};

class ScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleTest, WindowLeavesRoomForPanelsAndFullscreenFillsTheScreen)
{
    const ScaleCase& c = GetParam();
    EXPECT_EQ(Display::windowScale(320, 240, c.desktopWidth, c.desktopHeight), c.windowScale);
    EXPECT_EQ(Display::fullscreenScale(320, 240, c.desktopWidth, c.desktopHeight),
              c.fullscreenScale);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, ScaleTest,
    ::testing::Values(ScaleCase{"FullHd", 1920, 1080, 3, 4},
                      ScaleCase{"Sxga", 1280, 1024, 3, 4},
                      ScaleCase{"Wqhd", 2560, 1440, 4, 6},
                      ScaleCase{"Uhd", 3840, 2160, 7, 9},
                      ScaleCase{"Laptop", 1366, 768, 2, 3},
                      ScaleCase{"Xga", 1024, 768, 2, 3},
                      ScaleCase{"Vga", 640, 480, 1, 2},
                      ScaleCase{"SmallerThanTheFrame", 300, 200, 1, 1},
                      ScaleCase{"Unknown", 0, 0, 1, 1}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

SDL_Surface* surface32(int width, int height, Uint32 r, Uint32 g, Uint32 b, Uint32 a = 0)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, r, g, b, a);
}

Uint32 pixel32(SDL_Surface* surface, int x, int y)
{
    return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels)
                                            + y * surface->pitch + x * 4);
}

// Every one of the 65536 16-bit colours, one per pixel.
SDL_Surface* everyColour()
{
    SDL_Surface* frame =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, 16, 0xF800, 0x07E0, 0x001F, 0);
    for (int y = 0; y < 256; ++y) {
        Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch);
        for (int x = 0; x < 256; ++x) {
            row[x] = static_cast<Uint16>(y * 256 + x);
        }
    }
    return frame;
}

struct FormatCase {
    const char* name;
    Uint32 r, g, b;
};

class ConversionTest : public ::testing::TestWithParam<FormatCase> {
protected:
    void SetUp() override { SDL_Init(0); }
    void TearDown() override { SDL_Quit(); }
};

// A 16-bit mode on a 32-bit display used to show each colour as SDL's blitter
// converts it to a format without alpha; the present must show the same, at
// 1x and scaled.
TEST_P(ConversionTest, EveryColourLooksAsSdlsBlitterShowsIt)
{
    const FormatCase& c = GetParam();
    SDL_Surface* frame = everyColour();
    SDL_Surface* expected = surface32(256, 256, c.r, c.g, c.b);
    SDL_BlitSurface(frame, nullptr, expected, nullptr);

    for (int scale : {1, 3}) {
        SCOPED_TRACE(scale);
        SDL_Surface* shown = surface32(256 * scale + 5, 256 * scale + 7, c.r, c.g, c.b);
        SDL_FillRect(shown, nullptr, 0x12345678);
        FrameScaler::drawScaled(frame, shown, scale, 5, 7);
        int wrong = 0;
        for (int y = 0; y < 256 * scale; ++y) {
            for (int x = 0; x < 256 * scale; ++x) {
                wrong += pixel32(shown, 5 + x, 7 + y) != pixel32(expected, x / scale, y / scale);
            }
        }
        EXPECT_EQ(wrong, 0);
        // Nothing outside the blocks is touched.
        EXPECT_EQ(pixel32(shown, 4, 7), 0x12345678u);
        EXPECT_EQ(pixel32(shown, 5, 6), 0x12345678u);
        SDL_FreeSurface(shown);
    }
    SDL_FreeSurface(expected);
    SDL_FreeSurface(frame);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, ConversionTest,
    ::testing::Values(FormatCase{"Xrgb", 0xFF0000, 0x00FF00, 0x0000FF},
                      FormatCase{"Xbgr", 0x0000FF, 0x00FF00, 0xFF0000},
                      FormatCase{"Rgbx", 0xFF000000, 0x00FF0000, 0x0000FF00}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(FrameScalerDrawScaled, SixteenBitDisplaysGetTheFramesOwnPixelsInBlocks)
{
    SDL_Init(0);
    SDL_Surface* frame = everyColour();
    SDL_Surface* shown = SDL_CreateRGBSurface(SDL_SWSURFACE, 512, 512, 16, 0xF800, 0x07E0, 0x001F, 0);
    FrameScaler::drawScaled(frame, shown, 2, 0, 0);
    int wrong = 0;
    for (int y = 0; y < 512; ++y) {
        const Uint16* row =
            reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(shown->pixels) + y * shown->pitch);
        for (int x = 0; x < 512; ++x) {
            wrong += row[x] != (y / 2) * 256 + x / 2;
        }
    }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(shown);
    SDL_FreeSurface(frame);
    SDL_Quit();
}

// Frames that change a little at a time, as a level's do, drawn scaled only
// where they changed: each must look on the display as if drawn whole.
TEST(FrameScalerDrawChanges, EachFrameLooksAsIfDrawnWhole)
{
    SDL_Init(0);
    SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
    const int scale = 3, x = 4, y = 2;
    SDL_Surface* shown = surface32(320 * scale + 8, 240 * scale + 4, 0xFF0000, 0x00FF00, 0x0000FF);
    SDL_Surface* whole = surface32(320 * scale + 8, 240 * scale + 4, 0xFF0000, 0x00FF00, 0x0000FF);
    SDL_FillRect(frame, nullptr, 0x1234);
    std::vector<Uint8> drawn;

    // The first frame is drawn whole.
    SDL_Rect changed = FrameScaler::drawChanges(frame, shown, scale, x, y, drawn);
    EXPECT_EQ(changed.x, x);
    EXPECT_EQ(changed.y, y);
    EXPECT_EQ(changed.w, 320 * scale);
    EXPECT_EQ(changed.h, 240 * scale);

    // Nothing changed: nothing drawn.
    changed = FrameScaler::drawChanges(frame, shown, scale, x, y, drawn);
    EXPECT_EQ(changed.w, 0);

    // Small rectangles here and there, at chunk edges, at the frame's edges
    // and wider than a chunk; the rectangle drawn covers exactly their rows
    // and chunks.
    const SDL_Rect spots[][2] = {{{0, 0, 1, 1}, {319, 239, 1, 1}},
                                 {{15, 10, 2, 3}, {200, 100, 40, 1}},
                                 {{31, 120, 1, 1}, {32, 120, 1, 1}},
                                 {{100, 50, 120, 60}, {0, 239, 320, 1}}};
    Uint16 colour = 0x0F0F;
    for (const auto& pair : spots) {
        for (SDL_Rect spot : pair) {
            SDL_FillRect(frame, &spot, colour);
            colour = static_cast<Uint16>(colour * 7 + 13);
        }
        changed = FrameScaler::drawChanges(frame, shown, scale, x, y, drawn);
        const int top = std::min(pair[0].y, pair[1].y);
        const int bottom = std::max(pair[0].y + pair[0].h, pair[1].y + pair[1].h);
        EXPECT_EQ(changed.y, y + top * scale);
        EXPECT_EQ(changed.h, (bottom - top) * scale);
        EXPECT_EQ((changed.x - x) % (16 * scale), 0);

        FrameScaler::drawScaled(frame, whole, scale, x, y);
        int wrong = 0;
        for (int py = y; py < y + 240 * scale; ++py) {
            for (int px = x; px < x + 320 * scale; ++px) {
                wrong += pixel32(shown, px, py) != pixel32(whole, px, py);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    SDL_FreeSurface(whole);
    SDL_FreeSurface(shown);
    SDL_FreeSurface(frame);
    SDL_Quit();
}

class PictureConversionTest : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { testvideo::closeScreen(); }
};

// Every picture of the game is a 24-bit BMP, converted once to the frame's
// format; the converted pixels are exactly SDL's.
TEST_P(PictureConversionTest, TwentyFourBitPicturesConvertAsSdlConvertsThem)
{
    ASSERT_NE(testvideo::openScreen(320, 240, GetParam()), nullptr);
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 257, 24, 0xFF0000, 0x00FF00,
                                                0x0000FF, 0);
    for (int y = 0; y < 257; ++y) {
        Uint8* p = static_cast<Uint8*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < 256; ++x, p += 3) {
            // Every value of every channel, in many combinations.
            p[0] = static_cast<Uint8>(x);
            p[1] = static_cast<Uint8>(y);
            p[2] = static_cast<Uint8>(x ^ (y * 37));
        }
    }
    SDL_Surface* expected = SDL_ConvertSurface(picture, Display::frame()->format, SDL_SWSURFACE);
    SDL_Surface* converted = PictureConverter::toFrame(picture);
    ASSERT_NE(converted, nullptr);
    ASSERT_EQ(converted->format->BitsPerPixel, Display::frame()->format->BitsPerPixel);
    ASSERT_EQ(converted->pitch, expected->pitch);
    for (int y = 0; y < 257; ++y) {
        const Uint8* a = static_cast<const Uint8*>(converted->pixels) + y * converted->pitch;
        const Uint8* b = static_cast<const Uint8*>(expected->pixels) + y * expected->pitch;
        ASSERT_EQ(std::memcmp(a, b, static_cast<size_t>(256 * converted->format->BytesPerPixel)), 0)
            << "row " << y;
    }
    SDL_FreeSurface(converted);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(picture);
}

INSTANTIATE_TEST_SUITE_P(FrameDepths, PictureConversionTest, ::testing::Values(16, 32));

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        frame = Display::open(320, 240);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override { testvideo::closeScreen(); }

    void paint(Uint8 r, Uint8 g, Uint8 b)
    {
        SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, r, g, b));
    }

    SDL_Surface* frame = nullptr;
};

// On the dummy driver, as on the handheld, nothing is copied: the game draws
// straight into the video surface.
TEST_F(DisplayTest, WhereTheVideoSurfaceIsTheFramesSizeAndDepthItIsTheFrame)
{
    EXPECT_EQ(frame, SDL_GetVideoSurface());
    EXPECT_EQ(Display::frame(), frame);
    EXPECT_EQ(frame->w, 320);
    EXPECT_EQ(frame->h, 240);
    EXPECT_EQ(frame->format->BitsPerPixel, 16);
}

TEST_F(DisplayTest, WindowIsTitledBeforeAnyLevelSetsItsCaption)
{
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "Orbitrax");
    ASSERT_NE(icon, nullptr);
    EXPECT_STREQ(icon, "Orbitrax");

    Display::setCaption("Level:1  Lives:4   Score:0  [28]");
    SDL_WM_GetCaption(&title, &icon);
    EXPECT_STREQ(title, "Level:1  Lives:4   Score:0  [28]");
    EXPECT_STREQ(icon, "Orbitrax");
}

TEST_F(DisplayTest, ASameFrameIsShownOnceUntilItChangesOrTheDisplayIsSpoiled)
{
    paint(10, 20, 30);
    EXPECT_TRUE(Display::presentIfChanged());
    EXPECT_FALSE(Display::presentIfChanged());
    EXPECT_FALSE(Display::presentIfChanged());

    // One pixel differs.
    SDL_Rect dot = {100, 100, 1, 1};
    SDL_FillRect(frame, &dot, SDL_MapRGB(frame->format, 255, 255, 255));
    EXPECT_TRUE(Display::presentIfChanged());
    EXPECT_FALSE(Display::presentIfChanged());

    // Events that may have spoiled the display bring the frame back.
    for (Uint8 type : {Uint8(SDL_VIDEOEXPOSE), Uint8(SDL_ACTIVEEVENT)}) {
        SDL_Event event = {};
        event.type = type;
        EXPECT_FALSE(Display::takeEvent(event));  // still the program's to see
        EXPECT_TRUE(Display::presentIfChanged());
        EXPECT_FALSE(Display::presentIfChanged());
    }

    // A level presents every frame; the picture after it is shown again
    // even where it matches the one shown before the level.
    Display::present();
    EXPECT_TRUE(Display::presentIfChanged());
}

// Without windows there is no fullscreen to toggle: the keys are the game's.
TEST_F(DisplayTest, FullscreenKeysPassThroughWhereTheDriverHasNoWindows)
{
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_F11;
    EXPECT_FALSE(Display::takeEvent(event));
    event.key.keysym.sym = SDLK_RETURN;
    event.key.keysym.mod = KMOD_LALT;
    EXPECT_FALSE(Display::takeEvent(event));
    EXPECT_EQ(SDL_GetVideoSurface(), frame);
}

}  // namespace
