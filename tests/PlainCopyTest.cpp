// Tests of the whole-picture copy: every pixel as SDL_BlitSurface of the whole picture leaves it.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/draw/PlainCopy.h"
#include "support/Video.h"

namespace {

// Draws one picture twice, with PlainCopy::draw onto a target and with SDL_BlitSurface onto a copy
// of that target, and expects the same pixels in both. A table of cases sets the sizes, depths,
// colour key, clip and lock, and the fixture keeps a screen open around each case. Clip and lock
// are applied to both surfaces alike, so the drawing call is the only difference between them.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Any depth but 16 gives a 32-bit surface. The alpha mask is 0, so no case blends. The caller owns
// the result.
SDL_Surface* rgb(int w, int h, int bits)
{
    return bits == 16 ? SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0)
                      : SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
}

struct CopyCase {
    const char* name;
    int pictureW, pictureH, pictureBits;
    int targetW, targetH, targetBits;
    bool keyed;        // the picture has a colour key
    SDL_Rect clip;     // w 0: the whole target
    bool lockTarget;
    // Whether the target's pixels must change at all; false only for the locked target, which the
    // blit refuses.
    bool drawn;
};
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class Copying : public ::testing::TestWithParam<CopyCase> {
protected:
    void SetUp() override { ASSERT_NE(testvideo::openScreen(), nullptr); }
    void TearDown() override { testvideo::closeScreen(); }
};

TEST_P(Copying, LeavesEveryPixelAsTheBlit)
{
    const CopyCase& c = GetParam();
    if (c.lockTarget && testvideo::onSdl2()) {
        // That library keeps a lock to itself: the surface's `locked` field
        // stays 0, though its blit refuses a locked target. The game never
        // draws on a locked surface.
        GTEST_SKIP() << "the SDL 1.2 API on SDL2 does not show a lock in the surface";
    }
    Surface picture(rgb(c.pictureW, c.pictureH, c.pictureBits));
    testvideo::paintNoise(picture.get(), 2);
    if (c.keyed) {
        SDL_SetColorKey(picture.get(), SDL_SRCCOLORKEY, SDL_MapRGB(picture->format, 0, 0, 0));
    }
    Surface target(rgb(c.targetW, c.targetH, c.targetBits));
    testvideo::paintNoise(target.get(), 3);
    // Copied after the noise is painted, so pixels that neither call touches still compare equal.
    Surface reference(testvideo::copyOf(target.get()));
    if (c.clip.w != 0) {
        SDL_SetClipRect(target.get(), &c.clip);
        SDL_SetClipRect(reference.get(), &c.clip);
    }
    const std::vector<Uint8> before = testvideo::pixelsOf(target.get());
    if (c.lockTarget) {
        SDL_LockSurface(target.get());
        SDL_LockSurface(reference.get());
    }
    PlainCopy::draw(picture.get(), target.get());
    SDL_BlitSurface(picture.get(), nullptr, reference.get(), nullptr);
    if (c.lockTarget) {
        SDL_UnlockSurface(target.get());
        SDL_UnlockSurface(reference.get());
    }
    const std::vector<Uint8> drawn = testvideo::pixelsOf(target.get());
    EXPECT_EQ(drawn, testvideo::pixelsOf(reference.get()));
    // Equality alone would also pass if both calls drew nothing, so this checks that a change came
    // exactly where one is due.
    EXPECT_EQ(drawn != before, c.drawn);
}

// A row of 33 pixels at 16 bits takes 66 bytes, which SDL pads to a pitch of 68. "Smaller" must
// leave the target's noise outside the top left 30x20, "Larger" is cut to 40x30, and "Clipped" may
// change only columns 5 to 14 of rows 6 to 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, Copying,
    ::testing::Values(
        CopyCase{"TheGamesFrame", 320, 240, 16, 320, 240, 16, false, {0, 0, 0, 0}, false, true},
        CopyCase{"RowsWithPadding", 33, 7, 16, 33, 7, 16, false, {0, 0, 0, 0}, false, true},
        CopyCase{"ThirtyTwoBits", 20, 9, 32, 20, 9, 32, false, {0, 0, 0, 0}, false, true},
        CopyCase{"Keyed", 40, 30, 16, 40, 30, 16, true, {0, 0, 0, 0}, false, true},
        CopyCase{"Smaller", 30, 20, 16, 40, 30, 16, false, {0, 0, 0, 0}, false, true},
        CopyCase{"Larger", 50, 40, 16, 40, 30, 16, false, {0, 0, 0, 0}, false, true},
        CopyCase{"OtherDepth", 40, 30, 32, 40, 30, 16, false, {0, 0, 0, 0}, false, true},
        CopyCase{"Clipped", 40, 30, 16, 40, 30, 16, false, {5, 6, 10, 4}, false, true},
        CopyCase{"LockedTarget", 40, 30, 16, 40, 30, 16, false, {0, 0, 0, 0}, true, false}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

}  // namespace
