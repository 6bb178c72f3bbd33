// Tests of bullets in flight and retiring, and of the invader and shield brick sprites.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/BulletPool.h"
#include "sprite/Invader.h"
#include "sprite/ShieldElement.h"
#include "sprite/VoBullet.h"
#include "support/FakeClock.h"
#include "support/Video.h"

namespace {

// Every test gets a fresh fixture, so the screen opens empty and the scripted clock is back at
// 1000 ms before any bullet is built.
class BulletTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testvideo::openScreen();
        // Blacking out the screen first means a white pixel found later can only come from a
        // bullet's draw.
        SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
    }
    void TearDown() override { testvideo::closeScreen(); }

    // A 2 x 2 white bullet keyed black, at (10, y), flying right one pixel per
    // move step, with all three timers running every 10 ms.
    std::unique_ptr<VoBullet> flyingBullet(float y, bool active)
    {
        const std::string path = testvideo::writeSolidBmp("bullet.bmp", 2, 2, 255, 255, 255);
        auto bullet = std::make_unique<VoBullet>(path.c_str(), 1u);
        bullet->setColorKey(0, 0, 0);
        // The position is set through the float fields because the retirement cases need fractions
        // such as 239.5 and -0.1.
        bullet->x = 10.0f;
        bullet->y = y;
        bullet->setVelocity(1.0f, 0.0f);
        bullet->setMoveInterval(10);
        bullet->setAnimationInterval(10);
        bullet->setAccelerationInterval(10);
        bullet->active = active;
        return bullet;
    }

    static bool white(int x, int y) { return testvideo::screenPixelIs(x, y, 255, 255, 255); }

    FakeClock clock{1000};
};

struct RetireCase {
    const char* name;
    float y;
    bool visible;
    bool flies;
    // The 2 x 2 bullet at y 239.5 shows on row 239. Cases that must not draw name the nearest
    // screen row, since a probe has to stay on the screen.
    int row;  // where a drawn bullet would show
};

void PrintTo(const RetireCase& c, std::ostream* os) { *os << c.name; }

class Retirement : public BulletTest, public ::testing::WithParamInterface<RetireCase> {};

TEST_P(Retirement, BulletOffTheScreenOrHiddenRetiresWithoutMoving)
{
    const RetireCase& c = GetParam();
    std::unique_ptr<VoBullet> bullet = flyingBullet(c.y, true);
    bullet->setVisible(c.visible);

    // A timer steps only when more than its interval has passed, so 11 ms is the shortest wait
    // that triggers the 10 ms timers.
    FakeClock::advance(11);
    bullet->update();

    EXPECT_EQ(bullet->active, c.flies);
    EXPECT_FLOAT_EQ(bullet->x, c.flies ? 11.0f : 10.0f);
    EXPECT_FLOAT_EQ(bullet->y, c.y);
    EXPECT_FLOAT_EQ(bullet->getDX(), 1.0f) << "velocity survives retirement";
    // After one step the bullet covers columns 11 and 12. Column 10 must stay black in every case:
    // a flying bullet has left it before drawing, and a retiring one is not drawn at all.
    EXPECT_EQ(white(11, c.row), c.flies);
    EXPECT_FALSE(white(10, c.row));
    // Retiring switches off all three timers by setting their intervals to 0, so whoever fires the
    // bullet again must set them anew.
    const Uint32 expectedInterval = c.flies ? 10u : 0u;
    EXPECT_EQ(bullet->moveInterval, expectedInterval);
    EXPECT_EQ(bullet->animationInterval, expectedInterval);
    EXPECT_EQ(bullet->accelerationInterval, expectedInterval);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, Retirement,
    ::testing::Values(RetireCase{"OnTheLastRow", 239.5f, true, true, 239},
                      RetireCase{"BelowTheScreen", 240.0f, true, false, 239},
                      RetireCase{"JustAboveTheScreen", -0.1f, true, false, 0},
                      RetireCase{"Hidden", 100.0f, false, false, 100}),
    [](const ::testing::TestParamInfo<RetireCase>& info) { return info.param.name; });

TEST_F(BulletTest, IdleBulletNeitherMovesNorDrawsNorRetires)
{
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "visible" : "hidden");
        std::unique_ptr<VoBullet> bullet = flyingBullet(10.0f, false);
        bullet->setVisible(visible);
        FakeClock::advance(11);
        bullet->update();

        EXPECT_FALSE(bullet->active);
        EXPECT_FLOAT_EQ(bullet->x, 10.0f);
        // An idle bullet stays at x 10, so column 10 is where a mistaken draw would show.
        EXPECT_FALSE(white(10, 10));
        // Deactivated after a hit, a bullet keeps its timers until it is fired again.
        EXPECT_EQ(bullet->moveInterval, 10u);
    }
}

TEST_F(BulletTest, RefiredBulletMovesOnItsFirstUpdate)
{
    std::unique_ptr<VoBullet> bullet = flyingBullet(240.0f, true);
    FakeClock::advance(50);
    bullet->update();
    // Retirement at 1050 ms took no move step, so the move timer still counts from 1000 ms.
    ASSERT_FALSE(bullet->active);

    // Firing again sets no reference time: the last move step was at construction.
    bullet->active = true;
    // Velocity outlives retirement and needs no resetting, but position and interval do. With 50
    // ms on the timer against an interval of 10, the very next update steps x from 10 to 11.
    bullet->setPosition(10, 10);
    bullet->setMoveInterval(10);
    bullet->update();
    EXPECT_FLOAT_EQ(bullet->x, 11.0f);
    EXPECT_TRUE(bullet->active);
    EXPECT_TRUE(white(11, 10));
}

TEST_F(BulletTest, InvaderAndShieldBrickStartAsBuilt)
{
    const std::string path = testvideo::writeSolidBmp("sheet.bmp", 16, 2, 255, 255, 255);
    // The pool is declared before the invader, which keeps a pointer to it, so it is destroyed
    // after the invader.
    BulletPool bombs(1, path.c_str(), 1u);
    Invader invader(path.c_str(), 2u, 12, &bombs);
    ShieldElement brick(path.c_str(), 8u);

    EXPECT_EQ(invader.bombChance, 12);
    EXPECT_EQ(invader.bombPool, &bombs);
    EXPECT_EQ(invader.frameCount, 2u);
    // Frame width is the sheet's width divided by the frame count: 16 / 2 = 8 here, and 16 / 8 = 2
    // for the brick.
    EXPECT_EQ(invader.getWidth(), 8);
    EXPECT_FALSE(invader.destroyed);
    EXPECT_EQ(brick.damage, 0);
    EXPECT_EQ(brick.frameCount, 8u);
    EXPECT_EQ(brick.getWidth(), 2);
    EXPECT_FALSE(brick.destroyed);
}

}  // namespace
