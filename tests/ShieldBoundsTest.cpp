// Tests of the shields' boxes kept between frames: they follow every brick that moves or changes size.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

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

}  // namespace
