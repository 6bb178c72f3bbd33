// Tests of sprite timers, motion, acceleration and the animation stack, on a scripted clock.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/TimeSource.h"
#include "sprite/VoSprite.h"
#include "support/FakeClock.h"
#include "support/Video.h"

namespace {

// The strip is 16 pixels wide, which gives frames of 2 pixels, numbered 0 to 7.
constexpr unsigned framesInSheet = 8;
constexpr Uint32 startMs = 1000;

class MotionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testvideo::openScreen();
        // Tests that probe pixels rely on a black background to tell drawn from undrawn.
        SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
    }
    void TearDown() override { testvideo::closeScreen(); }

    // A sprite of 8 white frames of 2 x 2 pixels, keyed black.
    std::unique_ptr<VoSprite> makeSprite()
    {
        const std::string path = testvideo::writeSolidBmp("strip.bmp", 16, 2, 255, 255, 255);
        auto sprite = std::make_unique<VoSprite>(path.c_str(), framesInSheet);
        sprite->setColorKey(0, 0, 0);
        return sprite;
    }

    // The frames shown after each of `steps` animation steps.
    static std::vector<unsigned> animateSteps(VoSprite& sprite, int steps)
    {
        std::vector<unsigned> shown;
        for (int i = 0; i < steps; ++i) {
            // Calling animate() directly takes a step whatever the interval, so these tests need
            // not advance the clock.
            sprite.animate();
            shown.push_back(sprite.getFrameCounter());
        }
        return shown;
    }

    // Constructed before SetUp runs, so sprites made in a test take startMs as the time their
    // timers count from.
    FakeClock clock{startMs};
};

using Frames = std::vector<unsigned>;

// A clock that counts its readings, standing still at the fake clock's time.
unsigned clockReadings = 0;
// Returns the fake time unchanged, so swapping this clock in counts readings without disturbing
// any timer.
Uint32 countedTicks()
{
    ++clockReadings;
    return FakeClock::now;
}
void noDelay(Uint32) {}

struct ReadingCase {
    const char* name;
    Uint32 move, animation, acceleration;  // intervals, ms
    // Readings expected from one update: 1 however many timers are on, 0 when all intervals are 0.
    unsigned readings;
    bool moved;
};
void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

class ClockReadings : public MotionTest, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(ClockReadings, OneReadingServesEveryTimerOfAnUpdate)
{
    const ReadingCase& c = GetParam();
    std::unique_ptr<VoSprite> sprite = makeSprite();
    sprite->setVelocity(1.0f, 0.0f);
    sprite->setMoveInterval(c.move);
    sprite->setAnimationInterval(c.animation);
    sprite->setAccelerationInterval(c.acceleration);
    // 100 ms exceeds the longest interval in the table, 40 ms, so every timer that is switched on
    // is due.
    FakeClock::advance(100);
    // The counter is a global shared by all cases, so it has to start from zero in each.
    clockReadings = 0;
    TimeSource::install(countedTicks, noDelay);
    sprite->update();
    const unsigned readings = clockReadings;
    const FakeClock again(FakeClock::now);  // the fixture's clock back, at the same time
    EXPECT_EQ(readings, c.readings);
    // At velocity 1 a single move step takes x from 0 to 1, so x tells whether the move timer ran.
    EXPECT_EQ(sprite->getX() == 1, c.moved);
    // Each timer that ran takes the time of that one reading.
    if (c.move != 0) {
        EXPECT_EQ(sprite->lastMoveTime, FakeClock::now);
    }
    if (c.animation != 0) {
        EXPECT_EQ(sprite->lastAnimateTime, FakeClock::now);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Timers, ClockReadings,
    ::testing::Values(ReadingCase{"AllThree", 20, 30, 40, 1, true},
                      ReadingCase{"AnimationOnly", 0, 30, 0, 1, false},
                      ReadingCase{"None", 0, 0, 0, 0, false}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) { return info.param.name; });

// The three timers share one rule; each case is run on each of them.
enum class Timer { Move, Animate, Accelerate };

struct TimerCase {
    const char* name;
    Uint32 builtAtMs;
    Uint32 stillForMs;  // before the interval is set
    // 0 switches the timer off.
    Uint32 intervalMs;
    Uint32 callEveryMs;
    int calls;
    std::vector<Uint32> stepsAtMs;  // after construction
};
// Test names in the runner show the case name rather than the raw bytes.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

// Indexed by the value of Timer, so the order must match the enumerators.
const char* const timerNames[] = {"Move", "Animate", "Accelerate"};
void PrintTo(Timer t, std::ostream* os) { *os << timerNames[static_cast<int>(t)]; }

class TimerRule : public MotionTest,
                  public ::testing::WithParamInterface<std::tuple<TimerCase, Timer>> {};

TEST_P(TimerRule, StepsWhenStrictlyMoreThanTheIntervalHasPassed)
{
    const TimerCase& c = std::get<0>(GetParam());
    const Timer timer = std::get<1>(GetParam());
    // The clock must be set before the sprite is built, because construction fixes the time the
    // first interval is measured from.
    FakeClock::set(c.builtAtMs);
    std::unique_ptr<VoSprite> sprite = makeSprite();
    // Setting an interval does not restart the timer. After 5000 ms of standing still, a 20 ms
    // timer is already overdue and steps on the first call, at 5001 ms.
    FakeClock::advance(c.stillForMs);
    switch (timer) {
    case Timer::Move:
        sprite->setVelocity(1.0f, 0.0f);
        sprite->setMoveInterval(c.intervalMs);
        break;
    case Timer::Animate: sprite->setAnimationInterval(c.intervalMs); break;
    case Timer::Accelerate:
        sprite->setAcceleration(1.0f, 0.0f);
        sprite->setAccelerationInterval(c.intervalMs);
        break;
    }
    // How many steps this timer has taken so far.
    auto stepsTaken = [&]() -> Uint32 {
        switch (timer) {
        case Timer::Move: return static_cast<Uint32>(sprite->x);
        case Timer::Animate: return sprite->getFrameCounter();
        case Timer::Accelerate: return static_cast<Uint32>(sprite->getDX());
        }
        return 0;
    };

    std::vector<Uint32> seen;
    Uint32 before = 0;
    for (int call = 1; call <= c.calls; ++call) {
        FakeClock::advance(c.callEveryMs);
        sprite->update();
        const Uint32 after = stepsTaken();
        // The subtraction is unsigned, so a value that went backwards would also fail, as a huge
        // difference.
        EXPECT_LE(after - before, 1u) << "one step at most per call";
        if (after != before) {
            // Unsigned arithmetic keeps the elapsed time right across the counter's wrap: built at
            // 0xFFFFFFF0, the clock reads 0x0E after 30 ms, and the difference is still 30.
            seen.push_back(FakeClock::now - c.builtAtMs);
        }
        before = after;
    }
    EXPECT_EQ(seen, c.stepsAtMs);
}

std::string timerCaseName(const ::testing::TestParamInfo<std::tuple<TimerCase, Timer>>& info)
{
    // The runner needs a distinct name for each pairing, so the timer's name is appended, as in
    // ZeroIsOff_Move.
    return std::string(std::get<0>(info.param).name) + "_"
           + timerNames[static_cast<int>(std::get<1>(info.param))];
}

// With interval 20 and calls every 10 ms, 10 and 20 are not more than 20, so the first step falls
// at 30 and the next at 60. A late call takes one step and counts afresh from its own time, so
// missed steps are not made up.
INSTANTIATE_TEST_SUITE_P(
    Timings, TimerRule,
    ::testing::Combine(
        ::testing::Values(
            TimerCase{"EveryThirdCallAt20And10", startMs, 0, 20, 10, 7, {30, 60}},
            TimerCase{"ExactIntervalIsNotEnough", startMs, 0, 20, 20, 6, {40, 80, 120}},
            TimerCase{"LateCallStepsOnce", startMs, 0, 20, 5000, 3, {5000, 10000, 15000}},
            TimerCase{"ZeroIsOff", startMs, 0, 0, 100000, 3, {}},
            TimerCase{"TickCounterWraps", 0xFFFFFFF0u, 0, 20, 10, 7, {30, 60}},
            TimerCase{"LongStillSpriteStepsAtOnce", startMs, 5000, 20, 1, 3, {5001}}),
        ::testing::Values(Timer::Move, Timer::Animate, Timer::Accelerate)),
    timerCaseName);

TEST_F(MotionTest, AccelerationChangesOnlyTheVelocity)
{
    std::unique_ptr<VoSprite> sprite = makeSprite();
    sprite->setVelocity(1.0f, 0.0f);
    sprite->setAcceleration(2.0f, 0.5f);

    sprite->accelerate();
    EXPECT_FLOAT_EQ(sprite->getDX(), 3.0f);
    EXPECT_FLOAT_EQ(sprite->getDY(), 0.5f);
    EXPECT_FLOAT_EQ(sprite->x, 0.0f);
    EXPECT_FLOAT_EQ(sprite->y, 0.0f);

    // The move adds the velocity already raised by accelerate(), so x goes from 0 to 3 in one
    // step.
    sprite->move();
    EXPECT_FLOAT_EQ(sprite->x, 3.0f);
    EXPECT_FLOAT_EQ(sprite->y, 0.5f);
    EXPECT_FLOAT_EQ(sprite->screenX, 3.0f);
}

TEST_F(MotionTest, UpdateMovesBeforeItAccelerates)
{
    std::unique_ptr<VoSprite> sprite = makeSprite();
    sprite->setVelocity(1.0f, 0.0f);
    sprite->setAcceleration(2.0f, 0.0f);
    sprite->setMoveInterval(10);
    sprite->setAccelerationInterval(10);

    // Velocity runs 1, 3, 5 as each update moves first: 0 + 1 = 1, 1 + 3 = 4, 4 + 5 = 9.
    // Accelerating first would give 3, 8, 15.
    const float expectedX[] = {1.0f, 4.0f, 9.0f};
    for (float x : expectedX) {
        FakeClock::advance(11);
        sprite->update();
        EXPECT_FLOAT_EQ(sprite->x, x);
    }
}

TEST_F(MotionTest, UpdateDrawsAtTheNewPositionLessTheOffset)
{
    std::unique_ptr<VoSprite> sprite = makeSprite();
    sprite->setPosition(10, 20);
    sprite->setVelocity(5.0f, 0.0f);
    sprite->setMoveInterval(10);

    FakeClock::advance(11);
    sprite->update(3, 15);

    // The step takes x from 10 to 15, and the offset leaves 15 - 3 = 12 across and 20 - 15 = 5
    // down. Column 7 is where the old position would have been drawn.
    EXPECT_TRUE(testvideo::screenPixelIs(12, 5, 255, 255, 255));
    EXPECT_TRUE(testvideo::screenPixelIs(13, 6, 255, 255, 255));
    EXPECT_TRUE(testvideo::screenPixelIs(11, 5, 0, 0, 0));
    EXPECT_TRUE(testvideo::screenPixelIs(7, 5, 0, 0, 0));
}

// Records what each hook sees, to pin down where in its step it is called.
class HookedSprite : public VoSprite {
public:
    using VoSprite::VoSprite;
    // All three hooks record the same fields, so the test can check both what a step has changed
    // and what it has not yet changed.
    void onMove() override { seen.push_back({x, screenX, dx, frame}); }
    void onAnimate() override { seen.push_back({x, screenX, dx, frame}); }
    void onAccelerate() override { seen.push_back({x, screenX, dx, frame}); }

    struct Seen {
        float x, screenX, dx;
        unsigned frame;
    };
    std::vector<Seen> seen;
};

TEST_F(MotionTest, HooksRunAfterTheirStepChangesItsValue)
{
    const std::string path = testvideo::writeSolidBmp("hooked.bmp", 4, 2, 255, 255, 255);
    HookedSprite sprite(path.c_str(), 2u);
    sprite.setVelocity(2.0f, 0.0f);
    sprite.setAcceleration(1.0f, 0.0f);

    sprite.move();        // x moved, screen position not yet
    sprite.accelerate();  // velocity raised
    sprite.animate();     // counter advanced
    ASSERT_EQ(sprite.seen.size(), 3u);
    EXPECT_FLOAT_EQ(sprite.seen[0].x, 2.0f);
    // onMove runs between the two updates: x is already 2 while screenX is still 0, and screenX
    // catches up once the hook returns.
    EXPECT_FLOAT_EQ(sprite.seen[0].screenX, 0.0f);
    EXPECT_FLOAT_EQ(sprite.seen[1].dx, 3.0f);
    EXPECT_EQ(sprite.seen[2].frame, 1u);
    EXPECT_FLOAT_EQ(sprite.screenX, 2.0f);
}

TEST_F(MotionTest, LoopingRangeWrapsToItsFirstFrame)
{
    std::unique_ptr<VoSprite> sprite = makeSprite();
    sprite->setFrameRange(2, 5);
    sprite->setAnimationInterval(10);
    // setFrameRange shows frame 2 at once, so the first step already leads to 3.
    EXPECT_EQ(animateSteps(*sprite, 6), (Frames{3, 4, 5, 2, 3, 4}));
}

TEST_F(MotionTest, CountedAnimationResumesTheLoopFromItsRecordedFrame)
{
    std::unique_ptr<VoSprite> sprite = makeSprite();
    sprite->setFrameRange(0, 1);
    sprite->setAnimationInterval(120);
    EXPECT_EQ(animateSteps(*sprite, 1), (Frames{1}));

    sprite->setFrameRange(2, 5);
    sprite->setAnimation(90, 2);
    // Two rounds of four frames take eight steps, and the eighth hands back to the loop instead of
    // wrapping to 2. The loop resumes at 0, although 1 was showing when it was interrupted.
    EXPECT_EQ(animateSteps(*sprite, 9), (Frames{3, 4, 5, 2, 3, 4, 5, 0, 1}));
    EXPECT_TRUE(sprite->looping);
    EXPECT_EQ(sprite->animationInterval, 120u);
    EXPECT_EQ(sprite->firstFrame, 0u);
    EXPECT_EQ(sprite->lastFrame, 1u);
    EXPECT_EQ(sprite->animationStackTop, 0);
}

TEST_F(MotionTest, PushOntoAFullStackReplacesTheTop)
{
    std::unique_ptr<VoSprite> sprite = makeSprite();
    sprite->setFrameRange(0, 1);
    sprite->setAnimationInterval(100);
    // The loop holds entry 0 and the first three counted animations fill entries 1 to 3. The
    // fourth finds no room and overwrites entry 3.
    for (unsigned k = 1; k <= 4; ++k) {
        sprite->setFrameRange(k, k);
        sprite->setAnimation(10 * k, 1);
    }
    EXPECT_EQ(sprite->animationStackTop, 3);
    EXPECT_EQ(sprite->animationStack[3].firstFrame, 4u);
    EXPECT_EQ(sprite->animationStack[3].animationInterval, 40u);
    EXPECT_EQ(sprite->animationStack[2].firstFrame, 2u);

    // The third counted animation is gone: the fourth hands back to the second.
    EXPECT_EQ(animateSteps(*sprite, 4), (Frames{2, 1, 0, 1}));
    EXPECT_EQ(sprite->animationInterval, 100u);
    EXPECT_TRUE(sprite->looping);
}

TEST_F(MotionTest, LoopingAnimationGivesUpEveryCountedOne)
{
    std::unique_ptr<VoSprite> sprite = makeSprite();
    sprite->setFrameRange(0, 1);
    sprite->setAnimationInterval(100);
    sprite->setFrameRange(2, 3);
    sprite->setAnimation(50, 3);
    sprite->setFrameRange(4, 5);
    // setAnimationInterval is what starts a loop: it takes the range just set, 4 to 5, and drops
    // the counted animation on the stack.
    sprite->setAnimationInterval(30);
    EXPECT_EQ(sprite->animationStackTop, 0);

    // A counted animation over it now hands back to the new loop, not the old count.
    sprite->setFrameRange(6, 6);
    sprite->setAnimation(10, 1);
    EXPECT_EQ(animateSteps(*sprite, 3), (Frames{4, 5, 4}));
    EXPECT_EQ(sprite->animationInterval, 30u);
}

TEST_F(MotionTest, SetFrameRangeClampsToTheSheet)
{
    std::unique_ptr<VoSprite> sprite = makeSprite();
    const struct {
        // The first frame is limited to 7, then the last is kept between the first and 7. So 5..2
        // becomes 5..5, and 9..12 becomes 7..7.
        unsigned first, last, expectedFirst, expectedLast;
    } cases[] = {{5, 2, 5, 5}, {9, 12, 7, 7}, {2, 20, 2, 7}, {1, 3, 1, 3}, {7, 0, 7, 7}};
    for (const auto& c : cases) {
        sprite->setFrameRange(c.first, c.last);
        EXPECT_EQ(sprite->firstFrame, c.expectedFirst) << c.first << ".." << c.last;
        EXPECT_EQ(sprite->lastFrame, c.expectedLast) << c.first << ".." << c.last;
        EXPECT_EQ(sprite->getFrameCounter(), c.expectedFirst) << c.first << ".." << c.last;
        EXPECT_EQ(sprite->animationStackTop, 0) << "nothing is pushed";
    }
}

TEST_F(MotionTest, PlayOnceEndsHiddenAndStill)
{
    std::unique_ptr<VoSprite> sprite = makeSprite();
    sprite->setFrameRange(0, 1);
    sprite->setAnimationInterval(100);
    sprite->setVelocity(1.0f, 0.0f);
    sprite->setMoveInterval(10);
    sprite->hide();

    // One-shot play makes the hidden sprite visible and leaves the stack alone.
    sprite->playOnce(2, 4, 10, 0);
    EXPECT_TRUE(sprite->isVisible());
    sprite->playOnce(5, 7, 10, 3);  // ignored while the first plays
    sprite->popAnimationState();    // frozen while it plays
    EXPECT_EQ(sprite->firstFrame, 2u);
    EXPECT_EQ(sprite->lastFrame, 4u);
    EXPECT_EQ(sprite->animationStackTop, 0);

    Frames shown;
    for (int i = 0; i < 5; ++i) {
        FakeClock::advance(11);
        sprite->update();
        shown.push_back(sprite->getFrameCounter());
    }
    // The third step passes the last frame, 4, which ends the play. The counter stays at 5 because
    // the animation timer is then off.
    EXPECT_EQ(shown, (Frames{3, 4, 5, 5, 5}));
    // The third update moves before its animation step ends the play, so three moves are made, not
    // two.
    EXPECT_FLOAT_EQ(sprite->x, 3.0f) << "moved while playing, still after";
    EXPECT_FLOAT_EQ(sprite->getDX(), 1.0f);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_FALSE(sprite->playingOnce);
    EXPECT_EQ(sprite->moveInterval, 0u);
    EXPECT_EQ(sprite->animationInterval, 0u);
    EXPECT_EQ(sprite->accelerationInterval, 0u);
    EXPECT_EQ(sprite->animationStackTop, 0);
    // The loop's recorded 100 ms interval is cleared along with the live one.
    EXPECT_EQ(sprite->animationStack[0].animationInterval, 0u);

    sprite->playOnce(0, 1, 10);
    EXPECT_TRUE(sprite->isVisible()) << "a new one-shot may start once the first has ended";
}

}  // namespace
