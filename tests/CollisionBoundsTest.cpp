// Tests of the box around a group of sprites: it spares only collision tests that could not hit.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sprite/CollisionBounds.h"
#include "sprite/VoSprite.h"
#include "support/FakeClock.h"
#include "support/Video.h"

namespace {

class CollisionBoundsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(testvideo::openScreen(), nullptr); }
    void TearDown() override { testvideo::closeScreen(); }

    std::unique_ptr<VoSprite> solid(int w, int h, float x, float y)
    {
        const std::string path = testvideo::writeSolidBmp(
            "solid" + std::to_string(w) + "x" + std::to_string(h) + ".bmp", w, h, 255, 255, 255);
        auto sprite = std::make_unique<VoSprite>(path.c_str(), 1u);
        sprite->setColorKey(0, 0, 0);
        sprite->x = x;
        sprite->y = y;
        return sprite;
    }

    FakeClock clock{1000};
};

// A wall of three bricks, one of them placed partly above and left of the
// screen, which the collision tests place at 0, and a bomb passed over it
// and around it, to the left of and above the screen too: wherever a brick
// collides with the bomb, the box lets the test through.
TEST_F(CollisionBoundsTest, LetsThroughEveryHitAndSparesMisses)
{
    std::vector<std::unique_ptr<VoSprite>> bricks;
    bricks.push_back(solid(5, 12, 30, 190));
    bricks.push_back(solid(5, 12, 41.7f, 195));
    bricks.push_back(solid(5, 12, -2.5f, -4));
    CollisionBounds bounds;
    for (const auto& brick : bricks) {
        bounds.add(*brick);
    }
    std::unique_ptr<VoSprite> bomb = solid(3, 6, 0, 0);

    int hits = 0;
    int spared = 0;
    for (int y = -10; y <= 215; ++y) {
        for (int x = -10; x <= 55; ++x) {
            bomb->x = static_cast<float>(x) + 0.5f;
            bomb->y = static_cast<float>(y);
            bool hit = false;
            for (const auto& brick : bricks) {
                hit = brick->collidesWith(bomb.get()) || hit;
            }
            const bool let = bounds.mayCollide(CollisionBounds::otherBox(*bomb));
            if (hit) {
                ASSERT_TRUE(let) << "bomb at " << x << ", " << y;
            }
            hits += hit;
            spared += !let;
        }
    }
    EXPECT_GT(hits, 0);
    EXPECT_GT(spared, 0);
}

struct BoundsCase {
    const char* name;
    float x, y;  // of a 3 x 6 sprite, against a box of 20 x 10 at (10, 20)
    bool mayCollide;
};
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class BoundsEdges : public CollisionBoundsTest,
                    public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(BoundsEdges, ShareAPixelOrSpare)
{
    const BoundsCase& c = GetParam();
    std::unique_ptr<VoSprite> first = solid(5, 4, 10, 20);
    std::unique_ptr<VoSprite> last = solid(5, 4, 25, 26);
    CollisionBounds bounds;
    bounds.add(*first);
    bounds.add(*last);
    std::unique_ptr<VoSprite> other = solid(3, 6, c.x, c.y);
    EXPECT_EQ(bounds.mayCollide(CollisionBounds::otherBox(*other)), c.mayCollide);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, BoundsEdges,
    ::testing::Values(BoundsCase{"Between", 16, 24, true},
                      BoundsCase{"TouchingTheLeft", 7, 22, false},
                      BoundsCase{"OneColumnIn", 8, 22, true},
                      BoundsCase{"TouchingTheRight", 30, 22, false},
                      BoundsCase{"OneColumnInFromTheRight", 29.9f, 22, true},
                      BoundsCase{"TouchingTheTop", 15, 14, false},
                      BoundsCase{"TouchingTheBottom", 15, 30, false},
                      BoundsCase{"OneRowInFromTheBottom", 15, 29, true},
                      BoundsCase{"LeftOfTheScreen", -1, 22, false},
                      BoundsCase{"AboveTheScreen", 15, -2, false}),
    [](const ::testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

TEST_F(CollisionBoundsTest, WithNothingAddedSparesEverything)
{
    std::unique_ptr<VoSprite> other = solid(3, 6, 0, 0);
    EXPECT_FALSE(CollisionBounds().mayCollide(CollisionBounds::otherBox(*other)));
}

}  // namespace
