// Tests of the shields' boxes kept between frames: they follow every brick that moves or changes size.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "game/ShieldBounds.h"
#include "support/FakeClock.h"
#include "support/Video.h"

namespace {

class ShieldBoundsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(testvideo::openScreen(), nullptr);
        const std::string path = testvideo::writeSolidBmp("brick.bmp", 5, 12, 255, 255, 255);
        for (int s = 0; s < ShieldWall::shields; ++s) {
            for (int b = 0; b < ShieldWall::bricksPerShield; ++b) {
                auto brick = std::make_unique<ShieldElement>(path.c_str(), 1u);
                brick->setColorKey(0, 0, 0);
                brick->setPosition(30 + 105 * s + 5 * b, 190);
                wall.bricks[s][b] = std::move(brick);
            }
        }
        probe = std::make_unique<ShieldElement>(path.c_str(), 1u);
    }
    void TearDown() override { testvideo::closeScreen(); }

    // Whether a 5 x 12 sprite at (x, y) may meet shield `s`.
    bool near(int s, int x, int y)
    {
        probe->setPosition(x, y);
        const CollisionBounds::Box box = CollisionBounds::otherBox(*probe);
        const CollisionBounds* shields = bounds.of(wall);
        // The wall's box holds every shield's.
        if (shields[0].mayCollide(box) || shields[1].mayCollide(box)
            || shields[2].mayCollide(box)) {
            EXPECT_TRUE(bounds.whole().mayCollide(box));
        }
        return shields[s].mayCollide(box);
    }

    FakeClock clock{1000};
    ShieldWall wall;
    ShieldBounds bounds;
    std::unique_ptr<ShieldElement> probe;
};

TEST_F(ShieldBoundsTest, EachShieldsBoxHoldsItsTenBricks)
{
    EXPECT_TRUE(near(0, 30, 190));
    EXPECT_TRUE(near(0, 76, 200));
    EXPECT_FALSE(near(0, 80, 190));   // touches the last brick's right edge
    EXPECT_FALSE(near(0, 135, 190));  // the next shield's first brick
    EXPECT_TRUE(near(1, 135, 190));
    EXPECT_FALSE(near(2, 240, 178));  // touches the top
    EXPECT_TRUE(near(2, 240, 179));
    // Between two shields: inside the wall's box, outside both shields'.
    EXPECT_FALSE(near(0, 100, 190));
    EXPECT_FALSE(near(1, 100, 190));
    probe->setPosition(100, 190);
    EXPECT_TRUE(bounds.whole().mayCollide(CollisionBounds::otherBox(*probe)));
    probe->setPosition(100, 100);
    EXPECT_FALSE(bounds.whole().mayCollide(CollisionBounds::otherBox(*probe)));
}

TEST_F(ShieldBoundsTest, FollowBricksThatMoveOrChangeSize)
{
    EXPECT_FALSE(near(1, 200, 100));
    wall.bricks[1][9]->setPosition(200, 100);
    EXPECT_TRUE(near(1, 200, 100));
    // Moved by a fraction of a pixel only, it still counts as moved.
    wall.bricks[1][9]->x = 260.5f;
    EXPECT_TRUE(near(1, 264, 100));
    EXPECT_FALSE(near(1, 266, 100));
    wall.bricks[1][9]->width = 8;
    EXPECT_TRUE(near(1, 266, 100));
    wall.bricks[1][9]->height = 30;
    EXPECT_TRUE(near(1, 266, 125));
}

// Which bricks the tests near a sprite are asked about: those standing in the
// shields whose boxes it meets, until one answers true.
struct NearCase {
    const char* name;
    int x, y;             // the 5 x 12 sprite's place
    int destroyedShield;  // a brick of this shield is worn out, -1 none
    int stopAt;           // how many tests answer false before one answers true, -1 never
    int tested;           // how many bricks are tested
    bool found;
};
void PrintTo(const NearCase& c, std::ostream* os) { *os << c.name; }

class Near : public ShieldBoundsTest, public ::testing::WithParamInterface<NearCase> {};

TEST_P(Near, TestsOnlyStandingBricksOfShieldsItMeets)
{
    const NearCase& c = GetParam();
    if (c.destroyedShield >= 0) {
        wall.bricks[c.destroyedShield][0]->destroyed = true;
    }
    probe->setPosition(c.x, c.y);
    bounds.of(wall);
    int tested = 0;
    const bool found = bounds.testBricksNear(wall, *probe, [&](ShieldElement& brick) {
        EXPECT_FALSE(brick.destroyed);
        // Only the shield whose box the sprite meets: bricks 30 + 105 s + 5 b.
        EXPECT_LT(std::abs(brick.getX() - c.x), 80) << brick.getX();
        return tested++ == c.stopAt;
    });
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(tested, c.tested);
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, Near,
    ::testing::Values(NearCase{"AboveTheWall", 100, 100, -1, -1, 0, false},
                      NearCase{"BetweenTwoShields", 100, 190, -1, -1, 0, false},
                      NearCase{"OnTheFirstShield", 40, 190, -1, -1, 10, false},
                      NearCase{"ItsWornOutBrickLeftOut", 40, 190, 0, -1, 9, false},
                      NearCase{"OnTheLastShieldUntilAHit", 245, 190, -1, 3, 4, true}),
    [](const ::testing::TestParamInfo<NearCase>& info) { return info.param.name; });

}  // namespace
