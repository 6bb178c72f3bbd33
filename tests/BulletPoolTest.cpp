// Tests of the bullet pool: its size, the fire gate on a scripted clock, and the choice of bullet.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/BulletPool.h"
#include "support/FakeClock.h"
#include "support/Video.h"

namespace {

// Runs a bullet pool against a fake clock and checks which bullet a shot gets, when a shot is
// refused, and that colour key and updates reach the bullets. The fixture opens a screen and
// writes a small white picture before a pool is built from it. Table cases replay clock advances,
// landings and shots in order, and the time of the last shot is compared at the end. The remaining
// tests look at stored bullet state and drawn pixels.
class PoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testvideo::openScreen();
        // Black background, so a white pixel found later must come from a drawn bullet.
        SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
        path = testvideo::writeSolidBmp("shot.bmp", 2, 2, 255, 255, 255);
    }
    void TearDown() override { testvideo::closeScreen(); }

    FakeClock clock{1000};
    std::string path;
};

constexpr int none = -1;

// One turn of a case: time advances, then bullets land, then a single shot is tried.
struct Step {
    Uint32 advanceMs;
    std::vector<unsigned> land;  // bullets that hit something and go back first
    int granted;                 // index of the bullet fire() hands out, or none
};

struct PoolCase {
    const char* name;
    int count;
    unsigned size;
    Uint32 builtAtMs;
    Uint32 fireIntervalMs;
    std::vector<Step> steps;
    // Offset from builtAtMs; the unsigned sum wraps just as the tick counter does.
    Uint32 lastFireAfterBuildMs;
};

void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }

// PoolTest already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class FireGate : public PoolTest, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(FireGate, GrantsTheLowestIdleBulletBehindTheInterval)
{
    const PoolCase& c = GetParam();
    // Must precede the pool's construction, because the first wait is measured from that moment.
    FakeClock::set(c.builtAtMs);
    BulletPool pool(c.count, path.c_str(), 1u);
    pool.setFireInterval(c.fireIntervalMs);

    ASSERT_EQ(pool.size(), c.size);
    EXPECT_EQ(pool.get(pool.size()), nullptr);
    for (unsigned i = 0; i < pool.size(); ++i) {
        ASSERT_NE(pool.get(i), nullptr);
        EXPECT_FALSE(pool.get(i)->active);
    }

    for (std::size_t n = 0; n < c.steps.size(); ++n) {
        const Step& step = c.steps[n];
        SCOPED_TRACE("step " + std::to_string(n));
        FakeClock::advance(step.advanceMs);
        for (unsigned i : step.land) {
            pool.get(i)->active = false;
        }
        VoBullet* fired = pool.fire();
        if (step.granted == none) {
            EXPECT_EQ(fired, nullptr);
        } else {
            EXPECT_EQ(fired, pool.get(static_cast<unsigned>(step.granted)));
            // The null check matters because a failed EXPECT does not stop the test.
            EXPECT_TRUE(fired && fired->active);
        }
    }
    EXPECT_EQ(pool.lastFireTime, c.builtAtMs + c.lastFireAfterBuildMs);
}

// With an interval set, a shot needs strictly more than that time: built at 1000 with 200, it is
// refused at 1200 and granted at 1201. A try past the interval restarts the wait even when no
// bullet is idle: tried in vain at 1402, the next is refused at 1602 and granted at 1603. Across
// the wrap, 0xFFFFFF00 plus 300 reads 44, yet the unsigned difference is still 300.
INSTANTIATE_TEST_SUITE_P(
    Gates, FireGate,
    ::testing::Values(
        PoolCase{"ZeroCountHoldsOne", 0, 1, 1000, 0, {{0, {}, 0}, {0, {}, none}}, 0},
        PoolCase{"NoLimitLeavesLastFireTimeAlone",
                 3, 3, 1000, 0,
                 {{0, {}, 0}, {0, {}, 1}, {0, {}, 2}, {0, {}, none}, {500, {1}, 1}},
                 0},
        PoolCase{"ConstructionStartsTheWait", 2, 2, 1000, 200, {{200, {}, none}, {1, {}, 0}}, 201},
        PoolCase{"ExactIntervalIsRefused",
                 2, 2, 1000, 200,
                 {{201, {}, 0}, {200, {}, none}, {1, {}, 1}},
                 402},
        PoolCase{"RefusalKeepsTheWait",
                 2, 2, 1000, 200,
                 {{201, {}, 0}, {100, {}, none}, {101, {}, 1}},
                 402},
        PoolCase{"GrantWithEveryBulletFlyingRestartsTheWait",
                 1, 1, 1000, 200,
                 {{201, {}, 0}, {201, {}, none}, {200, {0}, none}, {1, {}, 0}},
                 603},
        PoolCase{"TickCounterWrapsBeforeTheGrant",
                 1, 1, 0xFFFFFF00u, 200,
                 {{150, {}, none}, {150, {}, 0}},
                 300},
        PoolCase{"TickCounterWrapsDuringTheWait",
                 1, 1, 0xFFFFFFA0u, 200,
                 {{150, {}, none}, {51, {}, 0}},
                 201},
        PoolCase{"LowestIdleBulletFirst",
                 3, 3, 1000, 0,
                 {{0, {}, 0}, {0, {}, 1}, {0, {}, 2}, {0, {0, 2}, 0}, {0, {}, 2}, {0, {}, none}},
                 0}),
    [](const ::testing::TestParamInfo<PoolCase>& info) { return info.param.name; });

TEST_F(PoolTest, SetColorKeyReachesEveryBullet)
{
    BulletPool pool(3, path.c_str(), 1u);
    pool.setColorKey(255, 255, 255);
    // The bullet keeps the key as a pixel value in the screen's format, so the expected colour is
    // mapped likewise.
    const Uint32 white = SDL_MapRGB(SDL_GetVideoSurface()->format, 255, 255, 255);
    for (unsigned i = 0; i < pool.size(); ++i) {
        EXPECT_EQ(pool.get(i)->colorKey, white) << "bullet " << i;
    }
}

TEST_F(PoolTest, UpdateAllDrivesEveryBullet)
{
    BulletPool pool(3, path.c_str(), 1u);
    pool.setColorKey(0, 0, 0);
    VoBullet* inView = pool.fire();
    VoBullet* offScreen = pool.fire();
    ASSERT_TRUE(inView && offScreen);
    inView->setPosition(10, 10);
    inView->setVelocity(1.0f, 0.0f);
    inView->setMoveInterval(10);
    offScreen->setPosition(10, 300);

    // One millisecond past the move interval of 10, giving a single step of 1.0 from x 10 to 11.
    FakeClock::advance(11);
    pool.updateAll();

    EXPECT_FLOAT_EQ(inView->x, 11.0f);
    EXPECT_TRUE(testvideo::screenPixelIs(11, 10, 255, 255, 255));
    EXPECT_TRUE(inView->active);
    EXPECT_FALSE(offScreen->active);
    // Bullet 0 still flies and bullet 2 was never fired, so getting bullet 1 shows that retirement
    // made it available again.
    EXPECT_EQ(pool.fire(), offScreen) << "the retired bullet is the lowest idle one";
}

}  // namespace
