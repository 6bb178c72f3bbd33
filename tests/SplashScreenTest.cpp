// Tests of the picture screen loop: what ends it, one event per frame, the time-out.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include "app/VoSplashScreen.h"
#include "support/Events.h"
#include "support/FakeClock.h"
#include "support/Video.h"

namespace {

// Counts the hook calls of one run.
class CountingScreen : public VoSplashScreen {
public:
    using VoSplashScreen::VoSplashScreen;
    void onEnter(SDL_Surface*) override { ++enters; }
    void onFrame(SDL_Surface*) override { ++frames; }
    void onDraw(SDL_Surface*) override { ++draws; }
    void onLeave(SDL_Surface*) override { ++leaves; }
    int enters = 0, frames = 0, draws = 0, leaves = 0;
};

using testevents::push;

class SplashScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(testvideo::openScreen(), nullptr);
        picture = testvideo::writeSolidBmp("picture.bmp", 320, 240, 200, 40, 40);
    }
    void TearDown() override { testvideo::closeScreen(); }

    // After frame `frame` has ended, queue `types` in order.
    void queueAfterFrame(CountingScreen& screen, int frame, std::vector<Uint8> types)
    {
        FakeClock::onDelay = [&screen, frame, types](Uint32) {
            if (screen.frames == frame) {
                for (Uint8 type : types) push(type);
            }
        };
    }

    FakeClock clock{5000};
    std::string picture;
};

TEST_F(SplashScreenTest, PendingInputIsDiscardedBeforeTheFirstFrame)
{
    CountingScreen screen(picture.c_str());
    push(SDL_KEYDOWN);
    push(SDL_JOYBUTTONDOWN);
    queueAfterFrame(screen, 3, {SDL_KEYDOWN});
    screen.run(0);
    EXPECT_EQ(screen.frames, 4);
    EXPECT_EQ(screen.enters, 1);
    EXPECT_EQ(screen.draws, 4);
    EXPECT_EQ(screen.leaves, 1);
}

struct EventCase {
    Uint8 type;
    bool ends;
};

class SplashEventTest : public SplashScreenTest,
                        public ::testing::WithParamInterface<EventCase> {};

TEST_P(SplashEventTest, OnlyPressesAndQuitEndTheScreen)
{
    CountingScreen screen(picture.c_str());
    // The event under test arrives after frame 1; a key press after frame 5
    // ends the screen when the event does not.
    FakeClock::onDelay = [&screen](Uint32) {
        if (screen.frames == 1) push(GetParam().type);
        if (screen.frames == 5) push(SDL_KEYDOWN);
    };
    screen.run(0);
    EXPECT_EQ(screen.frames, GetParam().ends ? 2 : 6);
}

INSTANTIATE_TEST_SUITE_P(
    EventTypes, SplashEventTest,
    ::testing::Values(EventCase{SDL_KEYDOWN, true}, EventCase{SDL_KEYUP, false},
                      EventCase{SDL_MOUSEBUTTONDOWN, true}, EventCase{SDL_MOUSEBUTTONUP, false},
                      EventCase{SDL_MOUSEMOTION, false}, EventCase{SDL_JOYBUTTONDOWN, true},
                      EventCase{SDL_JOYBUTTONUP, false}, EventCase{SDL_JOYAXISMOTION, false},
                      EventCase{SDL_ACTIVEEVENT, false},
                      EventCase{SDL_VIDEOEXPOSE, false}, EventCase{SDL_USEREVENT, false}));

TEST_F(SplashScreenTest, OneEventIsExaminedPerFrame)
{
    CountingScreen screen(picture.c_str());
    // Three ignored events ahead of the key press delay the end by three frames.
    queueAfterFrame(screen, 1, {SDL_MOUSEMOTION, SDL_KEYUP, SDL_MOUSEBUTTONUP, SDL_KEYDOWN});
    screen.run(0);
    EXPECT_EQ(screen.frames, 5);
}

TEST_F(SplashScreenTest, TimeOutEndsTheFirstFrameAtLeastThatManySecondsAfterTheStart)
{
    CountingScreen screen(picture.c_str());
    const Uint32 start = FakeClock::now;
    // Every frame takes 10 ms of pause and 3 ms of work; a frame ends the
    // screen once its reading after the flip is 2000 ms or more after start.
    FakeClock::onDelay = [](Uint32) { FakeClock::advance(3); };
    screen.run(2);
    const int frames = screen.frames;
    // Frame k reads 13 (k - 1) ms: frame 154 reads 1989 ms, frame 155 reads 2002.
    EXPECT_EQ(frames, 155);
    EXPECT_EQ(FakeClock::now - start, 155u * 13u);
}

TEST_F(SplashScreenTest, NoTimeOutWaitsForInputAsLongAsItTakes)
{
    CountingScreen screen(picture.c_str());
    FakeClock::onDelay = [&screen](Uint32) {
        FakeClock::advance(1000);
        if (screen.frames == 100) push(SDL_JOYBUTTONDOWN);
    };
    screen.run(0);
    EXPECT_EQ(screen.frames, 101);
}

TEST_F(SplashScreenTest, DrawsItsPictureFromTheTopLeftCorner)
{
    const std::string small = testvideo::writeSolidBmp("small.bmp", 20, 10, 40, 200, 40);
    SDL_Surface* screenSurface = SDL_GetVideoSurface();
    SDL_FillRect(screenSurface, nullptr, SDL_MapRGB(screenSurface->format, 0, 0, 255));
    CountingScreen screen(small.c_str());
    queueAfterFrame(screen, 1, {SDL_KEYDOWN});
    screen.run(0);
    EXPECT_TRUE(testvideo::screenPixelIs(0, 0, 40, 200, 40));
    EXPECT_TRUE(testvideo::screenPixelIs(19, 9, 40, 200, 40));
    // Outside a small picture the screen keeps what was there before.
    EXPECT_TRUE(testvideo::screenPixelIs(20, 9, 0, 0, 255));
    EXPECT_TRUE(testvideo::screenPixelIs(19, 10, 0, 0, 255));
}

TEST(SplashScreenDeathTest, MissingPictureStopsWithItsName)
{
    EXPECT_EXIT(
        {
            testvideo::openScreen();
            VoSplashScreen screen("bitmaps/no-such-picture.bmp");
        },
        ::testing::ExitedWithCode(1), "bitmaps/no-such-picture.bmp");
}

}  // namespace
