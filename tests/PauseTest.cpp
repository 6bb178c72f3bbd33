// PauseTest: pausing a level and muting it, from a scripted feeder and through the program's own.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/TimeSource.h"
#include "platform/display/Display.h"
#include "support/Events.h"
#include "support/GameFixture.h"
#include "support/RecordedSound.h"
#include "support/ScriptedFeeder.h"

namespace {

using Frame = ScriptedFeeder::Frame;

// What the level showed at one feed of the controls record.
struct Look {
    Uint32 gameMs;  // the time seam's clock
    Uint32 realMs;  // the fake clock behind it
    std::string caption;
};

class PauseTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        buildLevel(0);
        game->lives = 4;
        game->controlFeeder = &feeder;
        feeder.onFeed = [this](int) {
            looks.push_back({TimeSource::ticks(), FakeClock::now, testevents::caption()});
        };
    }

    // Plays the script, then gives up; fails on a level that outlives it.
    void play()
    {
        feeder.frames.push_back({{Control::giveUp, true}});
        game->runLevel(0);
        EXPECT_TRUE(feeder.frames.empty()) << "the level ended before its script";
        EXPECT_TRUE(game->quit);
    }

    // The feeds whose caption said "Paused", as first and last feed number
    // (1 for the first); 0, 0 when none did.
    std::pair<size_t, size_t> pausedFeeds() const
    {
        size_t first = 0, last = 0;
        for (size_t i = 0; i < looks.size(); ++i) {
            if (looks[i].caption == "Paused") {
                first = first == 0 ? i + 1 : first;
                last = i + 1;
            }
        }
        return {first, last};
    }

    ScriptedFeeder feeder;
    std::vector<Look> looks;
};

TEST_F(PauseTest, TheClockStandsStillUntilThePauseControlAgain)
{
    feeder.idle(3);
    feeder.frames.push_back({{Control::pause, true}});  // feed 4
    feeder.idle(50);  // each an empty wait of the paused level
    // Let go, and every other control: none of them resumes.
    feeder.frames.push_back({{Control::pause, false}});
    feeder.frames.push_back({{Control::fire, true}});
    feeder.frames.push_back({{Control::left, true}, {Control::fire, false}});
    feeder.frames.push_back({{Control::away, true}});
    feeder.frames.push_back({{Control::any, true}});
    feeder.frames.push_back({{Control::resume, false}});
    feeder.idle(5);
    feeder.frames.push_back({{Control::pause, true}});  // feed 66 resumes
    feeder.idle(2);
    play();

    ASSERT_EQ(looks.size(), 69u);
    // The pause shows from the first wait to the resuming feed.
    EXPECT_EQ(pausedFeeds(), std::make_pair(size_t(5), size_t(66)));
    const Look& paused = looks[3];
    const Look& resumed = looks[65];
    EXPECT_EQ(resumed.gameMs, paused.gameMs) << "the game's clock moved while paused";
    // 50 + 5 empty waits of 10 ms went by outside.
    EXPECT_GE(resumed.realMs - paused.realMs, 550u);
    // From there the clock goes on at the frames' pace, and the caption is the game's.
    EXPECT_EQ(looks[66].gameMs - resumed.gameMs, 17u);
    EXPECT_EQ(looks[66].caption, "Level:1  Lives:4   Score:0  [28]");
    // What was let go while paused is let go in play; the left held goes on.
    EXPECT_FALSE(game->fireHeld);
    EXPECT_EQ(game->tankSpeed, -3);
}

TEST_F(PauseTest, LosingTheWindowPausesButNeverResumes)
{
    feeder.frames.push_back({{Control::away, true}});  // feed 1
    feeder.frames.push_back({{Control::away, false}});
    feeder.frames.push_back({{Control::away, true}});
    feeder.idle(10);
    feeder.frames.push_back({{Control::pause, true}});  // feed 14 resumes
    feeder.idle(1);
    play();

    EXPECT_EQ(pausedFeeds(), std::make_pair(size_t(2), size_t(14)));
    EXPECT_EQ(looks[13].gameMs, looks[0].gameMs);
}

TEST_F(PauseTest, GivingUpWhilePausedEndsTheLevel)
{
    feeder.frames.push_back({{Control::pause, true}});
    feeder.idle(20);
    play();
    EXPECT_EQ(looks.size(), 22u);
    EXPECT_EQ(pausedFeeds(), std::make_pair(size_t(2), size_t(22)));
}

TEST_F(PauseTest, APausedLevelShowsPausedInTheMiddleOfTheLastFrame)
{
    std::vector<Uint16> before, during;
    const auto copyFrame = [](std::vector<Uint16>& into) {
        SDL_Surface* frame = Display::frame();
        into.clear();
        for (int y = 0; y < frame->h; ++y) {
            const auto* row = reinterpret_cast<const Uint16*>(
                static_cast<const Uint8*>(frame->pixels) + y * frame->pitch);
            into.insert(into.end(), row, row + frame->w);
        }
    };
    feeder.idle(2);
    feeder.frames.push_back({{Control::pause, true}});
    feeder.idle(1);
    feeder.onFeed = [&](int feed) {
        if (feed == 3) copyFrame(before);
        if (feed == 4) copyFrame(during);
    };
    play();
    ASSERT_EQ(during.size(), size_t(320 * 240));
    ASSERT_EQ(before.size(), during.size());
    // Every pixel that changed lies in a box of the font's height around the middle.
    int changed = 0, outside = 0, leftmost = 320, rightmost = -1;
    for (int i = 0; i < 320 * 240; ++i) {
        if (before[size_t(i)] == during[size_t(i)]) continue;
        ++changed;
        const int x = i % 320, y = i / 320;
        outside += (y < 112 || y >= 128) ? 1 : 0;
        leftmost = std::min(leftmost, x);
        rightmost = std::max(rightmost, x);
    }
    EXPECT_GT(changed, 0) << "nothing was drawn";
    EXPECT_EQ(outside, 0);
    // Centred: as much room on the left as on the right, give or take a glyph's margin.
    EXPECT_NEAR(leftmost, 319 - rightmost, 16);
}

TEST_F(PauseTest, MuteTogglesAllSoundAndTheGamePlaysOn)
{
    RecordedSound sound;
    feeder.frames.push_back({{Control::mute, true}});
    feeder.frames.push_back({{Control::mute, false}, {Control::fire, true}});
    feeder.idle(2);
    feeder.onFeed = [&](int feed) {
        looks.push_back({0, 0, std::to_string(sound.volume)});
        if (feed == 3) {
            // The shot of feed 2 was played, unheard.
            EXPECT_EQ(sound.count(game->laserSound), game->laserSound ? 1 : 0);
        }
    };
    play();
    EXPECT_EQ(sound.volume, 0);
    EXPECT_EQ(looks[1].caption, "0");

    feeder.frames = {{{Control::mute, true}}};
    game->quit = false;
    play();
    EXPECT_EQ(sound.volume, MIX_MAX_VOLUME);
}

// ---------------------------------------------------------------------------
// Through the program's own feeder: each pausing input pauses, P resumes.

struct PausingInput {
    const char* name;
    SDL_Event event;
};

void PrintTo(const PausingInput& input, std::ostream* os)
{
    *os << input.name;
}

SDL_Event lostWindow(Uint8 state)
{
    SDL_Event event = testevents::ofType(SDL_ACTIVEEVENT);
    event.active.gain = 0;
    event.active.state = state;
    return event;
}

class PausingInputTest : public GameFixture, public testing::WithParamInterface<PausingInput> {};

TEST_P(PausingInputTest, PausesTheLevelUntilPIsPressed)
{
    buildLevel(0);
    game->lives = 4;
    int frame = 0;
    int pausedWaits = 0;
    Uint32 pausedAtMs = 0;
    FakeClock::onDelay = [&](Uint32) {
        if (FakeClock::lastDelayMs == 17) {
            ++frame;
            if (frame == 2) {
                testevents::push(GetParam().event);
            } else if (frame == 4) {
                testevents::push(testevents::key(SDL_KEYDOWN, SDLK_ESCAPE));
            }
            return;
        }
        if (++pausedWaits == 1) {
            pausedAtMs = TimeSource::ticks();
            EXPECT_EQ(testevents::caption(), "Paused");
        } else if (pausedWaits == 30) {
            EXPECT_EQ(TimeSource::ticks(), pausedAtMs);
            testevents::push(testevents::key(SDL_KEYDOWN, SDLK_p));
        }
    };
    game->runLevel(0);
    EXPECT_TRUE(game->quit);
    EXPECT_EQ(pausedWaits, 30);
    EXPECT_EQ(frame, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, PausingInputTest,
    testing::Values(PausingInput{"keyP", testevents::key(SDL_KEYDOWN, SDLK_p)},
                    PausingInput{"pauseKey", testevents::key(SDL_KEYDOWN, SDLK_PAUSE)},
                    PausingInput{"button8", testevents::button(SDL_JOYBUTTONDOWN, 8)},
                    PausingInput{"focusLost", lostWindow(SDL_APPINPUTFOCUS)},
                    PausingInput{"minimised", lostWindow(SDL_APPACTIVE)}),
    [](const testing::TestParamInfo<PausingInput>& info) { return std::string(info.param.name); });

TEST(PausedProgram, AQuitRequestEndsItWithStatusZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            class Fixture : public GameFixture {
            public:
                void TestBody() override {}
                void run()
                {
                    SetUp();
                    buildLevel(0);
                    game->lives = 4;
                    int waits = 0;
                    testevents::push(testevents::key(SDL_KEYDOWN, SDLK_p));
                    FakeClock::onDelay = [&](Uint32) {
                        if (FakeClock::lastDelayMs != 17 && ++waits == 5) {
                            testevents::push(SDL_QUIT);
                        }
                    };
                    game->runLevel(0);
                    // Only a level that did not end at the request gets here.
                    std::exit(waits == 0 ? 3 : 4);
                }
            } fixture;
            fixture.run();
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
