// Tests of drawing a keyed picture by its solid runs: every pixel as SDL_BlitSurface with the colour key leaves it.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/SolidRuns.h"
#include "support/Video.h"

namespace {

using Picture = std::vector<std::string>;

// '.' is the key, every other character a colour of its own.
const Picture sprite = {
    "..ab..cd..",
    ".abcdefgh.",
    "abcdefghij",
    "a.b.c.d.e.",
    "..........",
    ".j.......j",
};

// Rows longer than a run's length field holds.
Picture widePicture()
{
    std::string gapped(300, 'w');
    for (size_t i = 0; i < gapped.size(); i += 100) {
        gapped[i] = '.';
    }
    return {std::string(300, 'v'), gapped};
}

constexpr Uint32 rgb565Red = 0xF800;
constexpr Uint32 rgb565Green = 0x07E0;
constexpr Uint32 rgb565Blue = 0x001F;
constexpr Uint32 blackKey = 0x0000;
constexpr Uint32 magentaKey = 0xF81F;

SDL_Surface* surface16(int w, int h, Uint32 r = rgb565Red, Uint32 g = rgb565Green,
                       Uint32 b = rgb565Blue)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, r, g, b, 0);
}

// A 16-bit picture of `rows`, keyed with `key` the way the game keys its frames.
SDL_Surface* keyedPicture(const Picture& rows, Uint32 key)
{
    const int w = static_cast<int>(rows[0].size());
    const int h = static_cast<int>(rows.size());
    SDL_Surface* picture = surface16(w, h);
    SDL_LockSurface(picture);
    for (int y = 0; y < h; ++y) {
        Uint16* line = reinterpret_cast<Uint16*>(static_cast<Uint8*>(picture->pixels)
                                                 + y * picture->pitch);
        for (int x = 0; x < w; ++x) {
            const char c = rows[y][x];
            // Distinct values that are never the key.
            line[x] = c == '.' ? static_cast<Uint16>(key)
                               : static_cast<Uint16>(0x0841 * (c - 'a' + 1) + 0x2000);
        }
    }
    SDL_UnlockSurface(picture);
    SDL_SetColorKey(picture, SDL_SRCCOLORKEY | SDL_RLEACCEL, key);
    return picture;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class SolidRunsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(testvideo::openScreen(), nullptr); }
    void TearDown() override { testvideo::closeScreen(); }

    // Draws `picture` at (x, y) of `target` by the runs and of a copy of it by
    // the media layer; both must come out the same. Returns whether the draw
    // changed anything.
    static bool drawsAsTheBlit(SolidRuns& runs, SDL_Surface* picture, SDL_Surface* target,
                               Sint16 x, Sint16 y)
    {
        Surface reference(testvideo::copyOf(target));
        SDL_SetClipRect(reference.get(), &target->clip_rect);
        const std::vector<Uint8> before = testvideo::pixelsOf(target);
        runs.draw(picture, target, x, y);
        SDL_Rect destination = {x, y, 0, 0};
        SDL_BlitSurface(picture, nullptr, reference.get(), &destination);
        const std::vector<Uint8> drawn = testvideo::pixelsOf(target);
        EXPECT_EQ(drawn, testvideo::pixelsOf(reference.get()));
        return drawn != before;
    }
};

struct PlaceCase {
    const char* name;
    bool wide;        // the picture with rows of 300 pixels, else `sprite`
    Uint32 key;
    int targetW, targetH;
    int bitsPerPixel;  // of the target; 15 is a 16-bit surface of 5-5-5 layout
    SDL_Rect clip;     // w 0: the whole target
    int x, y;
    bool drawn;  // whether anything lands on the target
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class Placing : public SolidRunsTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Placing, LeavesEveryPixelAsTheBlit)
{
    const PlaceCase& c = GetParam();
    Surface picture(keyedPicture(c.wide ? widePicture() : sprite, c.key));
    Surface target;
    if (c.bitsPerPixel == 15) {
        target.reset(surface16(c.targetW, c.targetH, 0x7C00, 0x03E0, 0x001F));
    } else if (c.bitsPerPixel == 32) {
        target.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, c.targetW, c.targetH, 32, 0xFF0000,
                                          0xFF00, 0xFF, 0));
    } else {
        target.reset(surface16(c.targetW, c.targetH));
    }
    testvideo::paintNoise(target.get(), 7);
    if (c.clip.w != 0) {
        SDL_SetClipRect(target.get(), &c.clip);
    }
    SolidRuns runs;
    runs.read(picture.get(), c.key);
    EXPECT_EQ(drawsAsTheBlit(runs, picture.get(), target.get(), static_cast<Sint16>(c.x),
                             static_cast<Sint16>(c.y)),
              c.drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Places, Placing,
    ::testing::Values(
        PlaceCase{"Inside", false, blackKey, 64, 40, 16, {0, 0, 0, 0}, 10, 12, true},
        PlaceCase{"OtherKey", false, magentaKey, 64, 40, 16, {0, 0, 0, 0}, 3, 4, true},
        PlaceCase{"TopLeftCorner", false, blackKey, 64, 40, 16, {0, 0, 0, 0}, 0, 0, true},
        PlaceCase{"PastTheLeftAndTop", false, blackKey, 64, 40, 16, {0, 0, 0, 0}, -3, -2, true},
        PlaceCase{"PastTheRightAndBottom", false, blackKey, 64, 40, 16, {0, 0, 0, 0}, 58, 37,
                  true},
        PlaceCase{"OnlyItsLastColumnShows", false, blackKey, 64, 40, 16, {0, 0, 0, 0}, -9, 5,
                  true},
        PlaceCase{"WhollyLeft", false, blackKey, 64, 40, 16, {0, 0, 0, 0}, -10, 5, false},
        PlaceCase{"WhollyBelow", false, blackKey, 64, 40, 16, {0, 0, 0, 0}, 5, 40, false},
        PlaceCase{"FarOff", false, blackKey, 64, 40, 16, {0, 0, 0, 0}, -32768, 32767, false},
        PlaceCase{"InsideAClipRectangle", false, blackKey, 64, 40, 16, {12, 10, 5, 3}, 9, 8,
                  true},
        PlaceCase{"OutsideAClipRectangle", false, blackKey, 64, 40, 16, {30, 30, 5, 3}, 9, 8,
                  false},
        PlaceCase{"LongRuns", true, blackKey, 320, 8, 16, {0, 0, 0, 0}, 5, 3, true},
        PlaceCase{"LongRunsClipped", true, blackKey, 320, 8, 16, {0, 0, 0, 0}, 40, -1, true},
        PlaceCase{"TargetOfAnotherLayout", false, blackKey, 64, 40, 15, {0, 0, 0, 0}, 10, 12,
                  true},
        PlaceCase{"TargetOf32Bits", false, magentaKey, 64, 40, 32, {0, 0, 0, 0}, -2, 35, true}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

TEST_F(SolidRunsTest, TargetsOfOtherWidthsInTurn)
{
    Surface picture(keyedPicture(sprite, blackKey));
    SolidRuns runs;
    runs.read(picture.get(), blackKey);
    // Narrower than the picture, then wider, then as wide, then back.
    for (const int width : {64, 7, 100, 10, 64, 333}) {
        SCOPED_TRACE("target width " + std::to_string(width));
        Surface target(surface16(width, 12));
        testvideo::paintNoise(target.get(), static_cast<unsigned>(width));
        EXPECT_TRUE(drawsAsTheBlit(runs, picture.get(), target.get(), 2, 3));
        EXPECT_TRUE(drawsAsTheBlit(runs, picture.get(), target.get(), -1, 7));
    }
}

// Whatever has happened to the picture since its runs were read, drawing
// does what the blit does with the picture as it now is.
struct ChangeCase {
    const char* name;
    void (*change)(SDL_Surface* picture);
    bool drawn;
    bool locks = false;  // the change locks the picture
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class Changed : public SolidRunsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(Changed, DrawsAsTheBlitDoes)
{
    const ChangeCase& c = GetParam();
    if (c.locks && testvideo::onSdl2()) {
        // As for a locked target (ALockedTargetIsLeftAlone).
        GTEST_SKIP() << "the SDL 1.2 API on SDL2 does not show a lock in the surface";
    }
    Surface picture(keyedPicture(sprite, blackKey));
    SolidRuns runs;
    runs.read(picture.get(), blackKey);
    c.change(picture.get());
    Surface target(surface16(40, 20));
    testvideo::paintNoise(target.get(), 3);
    EXPECT_EQ(drawsAsTheBlit(runs, picture.get(), target.get(), 4, 5), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Changed,
    ::testing::Values(
        ChangeCase{"NewKey",
                   [](SDL_Surface* p) {
                       SDL_SetColorKey(p, SDL_SRCCOLORKEY | SDL_RLEACCEL, 0x0841 + 0x2000);
                   },
                   true},
        ChangeCase{"KeyTakenOff", [](SDL_Surface* p) { SDL_SetColorKey(p, 0, 0); }, true},
        ChangeCase{"OpaqueSurfaceAlpha",
                   [](SDL_Surface* p) { SDL_SetAlpha(p, SDL_SRCALPHA, SDL_ALPHA_OPAQUE); }, true},
        ChangeCase{"HalfSurfaceAlpha", [](SDL_Surface* p) { SDL_SetAlpha(p, SDL_SRCALPHA, 128); },
                   true},
        ChangeCase{"Locked", [](SDL_Surface* p) { SDL_LockSurface(p); }, false, true}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST_F(SolidRunsTest, ALockedTargetIsLeftAlone)
{
    if (testvideo::onSdl2()) {
        // That library keeps a lock to itself: the surface's `locked` field
        // stays 0, so a locked target cannot be told from another, though its
        // blit refuses one. The game never draws on a locked surface.
        GTEST_SKIP() << "the SDL 1.2 API on SDL2 does not show a lock in the surface";
    }
    Surface picture(keyedPicture(sprite, blackKey));
    SolidRuns runs;
    runs.read(picture.get(), blackKey);
    Surface target(surface16(40, 20));
    testvideo::paintNoise(target.get(), 5);
    const std::vector<Uint8> before = testvideo::pixelsOf(target.get());
    SDL_LockSurface(target.get());
    runs.draw(picture.get(), target.get(), 4, 5);
    SDL_UnlockSurface(target.get());
    EXPECT_EQ(testvideo::pixelsOf(target.get()), before);
}

TEST_F(SolidRunsTest, APictureOfAnotherDepthIsDrawnByTheMediaLayer)
{
    SDL_Surface* picture32 =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 6, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    Surface picture(picture32);
    testvideo::paintNoise(picture.get(), 9);
    SDL_SetColorKey(picture.get(), SDL_SRCCOLORKEY, 0);
    SolidRuns runs;
    runs.read(picture.get(), 0);
    Surface target(SDL_CreateRGBSurface(SDL_SWSURFACE, 20, 10, 32, 0xFF0000, 0xFF00, 0xFF, 0));
    testvideo::paintNoise(target.get(), 11);
    EXPECT_TRUE(drawsAsTheBlit(runs, picture.get(), target.get(), 3, 2));
}

// Keyed pictures of the 16-bit formats the blit accepts, drawn on a target of
// their own format. Pixels that differ from the key only in their alpha bits
// are the key to the blit, which compares colour bits alone.
struct FormatCase {
    const char* name;
    Uint32 r, g, b, a;  // the picture's and the target's masks
    Uint32 key;
    std::vector<Uint16> row;  // the picture's one row
    bool blending;            // the picture gets the blending flag
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class Formats : public SolidRunsTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(Formats, LeaveEveryPixelAsTheBlit)
{
    const FormatCase& c = GetParam();
    const int w = static_cast<int>(c.row.size());
    Surface picture(SDL_CreateRGBSurface(SDL_SWSURFACE, w, 1, 16, c.r, c.g, c.b, c.a));
    ASSERT_NE(picture, nullptr);
    SDL_LockSurface(picture.get());
    std::copy(c.row.begin(), c.row.end(), static_cast<Uint16*>(picture->pixels));
    SDL_UnlockSurface(picture.get());
    SDL_SetColorKey(picture.get(), SDL_SRCCOLORKEY | SDL_RLEACCEL, c.key);
    if (!c.blending) {
        SDL_SetAlpha(picture.get(), 0, SDL_ALPHA_OPAQUE);
    }
    SolidRuns runs;
    runs.read(picture.get(), c.key);
    Surface target(SDL_CreateRGBSurface(SDL_SWSURFACE, w + 4, 3, 16, c.r, c.g, c.b, c.a));
    testvideo::paintNoise(target.get(), 13);
    EXPECT_TRUE(drawsAsTheBlit(runs, picture.get(), target.get(), 2, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Keyed, Formats,
    ::testing::Values(
        FormatCase{"FiveSixFive", rgb565Red, rgb565Green, rgb565Blue, 0, blackKey,
                   {0x0000, 0xF800, 0x0000, 0x001F, 0x07E0}, false},
        FormatCase{"FiveFiveFive", 0x7C00, 0x03E0, 0x001F, 0, 0x7C1F,
                   {0x7C1F, 0x8000, 0xFC1F, 0x0001, 0x7C1F}, false},
        FormatCase{"FourFourFourFourKeyedByColourBits", 0x0F00, 0x00F0, 0x000F, 0xF000, 0x0000,
                   {0xF000, 0x8000, 0x0000, 0x0F0F, 0xF00F, 0x1000}, false},
        FormatCase{"FourFourFourFourKeyWithAlphaBits", 0x0F00, 0x00F0, 0x000F, 0xF000, 0xF0F0,
                   {0x00F0, 0x70F0, 0xF0F0, 0x0F00, 0xF0F1}, false},
        FormatCase{"OneFiveFiveFive", 0x7C00, 0x03E0, 0x001F, 0x8000, 0x0000,
                   {0x8000, 0x0000, 0x8001, 0x7FFF, 0x8000}, false},
        FormatCase{"FourFourFourFourBlending", 0x0F00, 0x00F0, 0x000F, 0xF000, 0x0000,
                   {0xF000, 0x8123, 0x0000, 0x4F0F}, true}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

}  // namespace
