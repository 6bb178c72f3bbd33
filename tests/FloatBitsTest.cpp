// FloatBitsTest: the answers read from a float's bits are those of the plain comparisons.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>
#include <string>

#include "sprite/FloatBits.h"
#include "sprite/Placement.h"
#include "support/FakeClock.h"
#include "support/Video.h"

namespace {

// Zeros of both signs, the smallest and largest values, fractions around
// whole numbers, the edges of the int range, infinities and NaNs.
const float values[] = {0.0f,
                        -0.0f,
                        std::numeric_limits<float>::denorm_min(),
                        -std::numeric_limits<float>::denorm_min(),
                        std::numeric_limits<float>::min(),
                        -std::numeric_limits<float>::min(),
                        0.5f,
                        -0.5f,
                        0.99999994f,
                        1.0f,
                        -1.0f,
                        4.3f,
                        -4.3f,
                        239.99998f,
                        240.0f,
                        319.5f,
                        320.0f,
                        8388607.5f,
                        2147483520.0f,
                        2147483648.0f,
                        -2147483648.0f,
                        std::numeric_limits<float>::max(),
                        -std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN(),
                        -std::numeric_limits<float>::quiet_NaN()};

// The plain comparison is the reference, so the awkward values need no table of answers: -0.0f is
// not below zero, and a NaN is neither below nor above it.
TEST(FloatBits, SignsAreThoseOfTheComparisons)
{
    for (const float value : values) {
        EXPECT_EQ(floatbits::belowZero(value), value < 0) << value;
        EXPECT_EQ(floatbits::aboveZero(value), value > 0) << value;
    }
}

TEST(FloatBits, FromZeroBelowALimitIsThatOfTheComparisons)
{
    // For the limits up to 0 no value can pass. INT_MAX becomes 2147483648.0f in the comparison,
    // so 2147483520.0f is below it while 2147483648.0f is not.
    for (const int limit : {INT_MIN, -1, 0, 1, 240, 320, INT_MAX}) {
        for (const float value : values) {
            EXPECT_EQ(floatbits::fromZeroBelow(value, limit), value >= 0 && value < limit)
                << value << " below " << limit;
        }
    }
}

class PlacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The screen is opened before the sprite is built from its picture. The 5 by 12 size
        // written here is what the last test puts back by hand.
        ASSERT_NE(testvideo::openScreen(), nullptr);
        const std::string path = testvideo::writeSolidBmp("placed.bmp", 5, 12, 255, 255, 255);
        sprite = std::make_unique<VoSprite>(path.c_str(), 1u);
    }
    void TearDown() override { testvideo::closeScreen(); }

    // Members are built in this order and destroyed in reverse, so the scripted clock exists for
    // the sprite's whole life.
    FakeClock clock{1000};
    std::unique_ptr<VoSprite> sprite;
};

// Tries each value as the old x against each value as the new one. Since y and the size stay put,
// x alone decides whether the two placements are equal.
TEST_F(PlacementTest, TheSameWhereTheComparisonsSayTheSpriteStayed)
{
    for (const float from : values) {
        for (const float to : values) {
            sprite->x = from;
            sprite->y = 7.0f;
            const Placement before(*sprite);
            sprite->x = to;
            const bool same = Placement(*sprite) == before;
            const bool zeros = from == 0 && to == 0;
            // from != from holds only for a NaN. A NaN that appears only in `to` takes the other
            // branch, where from == to is false and a move is expected.
            if (from != from || zeros) {
                // A NaN is unequal to itself, and -0 equal to +0: the bits
                // count the one left alone as staying, and a change of sign
                // as a move.
                EXPECT_EQ(same, floatbits::of(from) == floatbits::of(to)) << from << " " << to;
            } else {
                // Outside those special cases the bits and the comparison agree, even for
                // neighbours such as 0.99999994f and 1.0f, which must count as a move.
                EXPECT_EQ(same, from == to) << from << " to " << to;
            }
        }
    }
}

// Changes one field at a time and puts it back before the next, so each inequality is due to that
// field alone. A quarter is exact in binary, which lets y return to the same bits for the final
// equality.
TEST_F(PlacementTest, AMoveDownOrAChangeOfSizeIsNoLongerTheSame)
{
    const Placement before(*sprite);
    EXPECT_EQ(Placement(*sprite), before);
    sprite->y += 0.25f;
    EXPECT_NE(Placement(*sprite), before);
    sprite->y -= 0.25f;
    sprite->width = 6;
    EXPECT_NE(Placement(*sprite), before);
    sprite->width = 5;
    sprite->height = 11;
    EXPECT_NE(Placement(*sprite), before);
    sprite->height = 12;
    EXPECT_EQ(Placement(*sprite), before);
}

}  // namespace
