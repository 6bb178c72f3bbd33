// PictureStoreTest: a sheet that several sprites use is read and decoded once, and each sprite still has frames of its own.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/assets/PictureStore.h"
#include "sprite/VoSprite.h"
#include "support/Video.h"

namespace {

Uint32 pixelAt(SDL_Surface* surface, int x, int y)
{
    SDL_LockSurface(surface);
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint32 pixel = surface->format->BytesPerPixel == 2
                             ? reinterpret_cast<const Uint16*>(row)[x]
                             : reinterpret_cast<const Uint32*>(row)[x];
    SDL_UnlockSurface(surface);
    return pixel;
}

class PictureStoreTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(testvideo::openScreen(), nullptr); }
    void TearDown() override { testvideo::closeScreen(); }
};

TEST_F(PictureStoreTest, SecondSpriteOfASheetNeitherReadsNorDecodesItAgain)
{
    const std::string path = testvideo::writeSolidBmp("brick.bmp", 16, 4, 200, 100, 50);
    PictureStore store;
    VoSprite first(path.c_str(), 2u);
    // Gone from the disk: only the kept sheet can give the second sprite its frames.
    ASSERT_EQ(std::remove(path.c_str()), 0);
    VoSprite second(path.c_str(), 2u);
    EXPECT_EQ(second.getWidth(), 8);
    EXPECT_EQ(pixelAt(second.frames[1], 7, 3), pixelAt(first.frames[1], 7, 3));
}

TEST_F(PictureStoreTest, EachSpriteChangesOnlyItsOwnFrames)
{
    const std::string path = testvideo::writeSolidBmp("brick.bmp", 16, 4, 200, 100, 50);
    PictureStore store;
    VoSprite first(path.c_str(), 2u);
    const Uint32 colour = pixelAt(first.frames[0], 0, 0);
    SDL_FillRect(first.frames[0], nullptr, 0);
    first.setColorKey(0, 0, 0);
    VoSprite second(path.c_str(), 2u);
    EXPECT_EQ(pixelAt(second.frames[0], 0, 0), colour);
    EXPECT_NE(colour, 0u);
}

TEST_F(PictureStoreTest, WithoutAStoreEverySpriteReadsItsFile)
{
    const std::string path = testvideo::writeSolidBmp("brick.bmp", 16, 4, 200, 100, 50);
    {
        PictureStore store;
        VoSprite kept(path.c_str(), 2u);
    }
    ASSERT_EQ(std::remove(path.c_str()), 0);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(VoSprite again(path.c_str(), 2u), testing::ExitedWithCode(1), "brick.bmp");
}

}  // namespace
