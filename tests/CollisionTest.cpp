// Tests of the box, inset-box and pixel-exact collision tests on every display depth.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "sprite/VoSprite.h"
#include "support/FakeClock.h"
#include "support/Video.h"

namespace {

using Picture = std::vector<std::string>;

const Picture solid4 = {"####", "####", "####", "####"};
const Picture solid10(10, std::string(10, '#'));
const Picture solid20(20, std::string(20, '#'));
const Picture leftHalf4 = {"##..", "##..", "##..", "##.."};  // white left, black right
const Picture topLeftDot4 = {"#...", "....", "....", "...."};
const Picture bottomRightDot4 = {"....", "....", "....", "...#"};

constexpr Uint8 blackKey = 0;
constexpr Uint8 whiteKey = 255;

struct Placed {
    Picture picture;
    float x, y;
    bool visible;
    Uint8 key;  // grey level of the colour key
};

struct CollisionCase {
    const char* name;
    Placed called, other;
    bool boxes, insetBoxes, pixels;
};

void PrintTo(const CollisionCase& c, std::ostream* os) { *os << c.name; }

const CollisionCase collisionCases[] = {
    // Closed boxes: touching edges overlap, but share no pixel.
    {"SideBySide", {solid10, 0, 0, true, blackKey}, {solid10, 10, 0, true, blackKey},
     true, false, false},
    {"SideBySideOtherFirst", {solid10, 10, 0, true, blackKey}, {solid10, 0, 0, true, blackKey},
     true, false, false},
    {"StackedOtherAbove", {solid10, 0, 10, true, blackKey}, {solid10, 0, 0, true, blackKey},
     true, false, false},
    {"OnePixelApart", {solid10, 0, 0, true, blackKey}, {solid10, 11, 0, true, blackKey},
     false, false, false},
    // 20 x 20 frames shrink by 2 on each side: 0..18 against 19..35 and 18..34.
    {"InsetBoxesApart", {solid20, 0, 0, true, blackKey}, {solid20, 17, 0, true, blackKey},
     true, false, true},
    {"InsetBoxesTouch", {solid20, 0, 0, true, blackKey}, {solid20, 16, 0, true, blackKey},
     true, true, true},
    {"InsetBoxesApartVertically", {solid20, 0, 0, true, blackKey},
     {solid20, 0, 17, true, blackKey}, true, false, true},
    {"CalledHidden", {solid10, 0, 0, false, blackKey}, {solid10, 0, 0, true, blackKey},
     false, false, false},
    {"OtherHidden", {solid10, 0, 0, true, blackKey}, {solid10, 0, 0, false, blackKey},
     false, false, false},
    // A negative coordinate of the other sprite wraps to the top of the range.
    {"OtherAboveTheScreen", {solid10, 0, 0, true, blackKey}, {solid10, 0, -3, true, blackKey},
     false, false, false},
    {"OtherLeftOfTheScreen", {solid10, 0, 0, true, blackKey}, {solid10, -3, 0, true, blackKey},
     false, false, false},
    // A negative coordinate of the called sprite counts as 0: as if at 0..10 against 8..18.
    {"CalledAboveTheScreen", {solid10, 0, -3, true, blackKey}, {solid10, 0, 8, true, blackKey},
     true, true, true},
    {"CalledLeftOfTheScreen", {solid10, -3, 0, true, blackKey}, {solid10, 8, 0, true, blackKey},
     true, true, true},
    {"CalledKeyOverOtherSolid", {leftHalf4, 0, 0, true, blackKey}, {solid4, 2, 0, true, blackKey},
     true, true, false},
    {"CalledSolidOverOtherKey", {solid4, 2, 0, true, blackKey}, {leftHalf4, 0, 0, true, blackKey},
     true, true, false},
    {"OneSharedPixel", {bottomRightDot4, 0, 0, true, blackKey},
     {topLeftDot4, 3, 3, true, blackKey}, true, true, true},
    {"OneSharedPixelOtherFirst", {topLeftDot4, 3, 3, true, blackKey},
     {bottomRightDot4, 0, 0, true, blackKey}, true, true, true},
    {"SolidPixelsOneRowApart", {bottomRightDot4, 0, 0, true, blackKey},
     {topLeftDot4, 3, 2, true, blackKey}, true, true, false},
    {"FractionsTruncated", {bottomRightDot4, 0.9f, 0.9f, true, blackKey},
     {topLeftDot4, 3.9f, 3.9f, true, blackKey}, true, true, true},
    // Each frame is judged by its own key: white keyed white is all transparent,
    // and black keyed white is solid.
    {"OtherTransparentUnderItsOwnKey", {solid4, 0, 0, true, blackKey},
     {solid4, 0, 0, true, whiteKey}, true, true, false},
    {"CalledSolidUnderItsOwnKey", {leftHalf4, 0, 0, true, whiteKey},
     {solid4, 2, 0, true, blackKey}, true, true, true},
};

class Collision : public ::testing::TestWithParam<std::tuple<CollisionCase, int>> {
protected:
    void SetUp() override { testvideo::openScreen(320, 240, std::get<1>(GetParam())); }
    void TearDown() override { testvideo::closeScreen(); }

    std::unique_ptr<VoSprite> place(const Placed& p, const char* file)
    {
        const std::string path = testvideo::writeBmp(file, p.picture);
        auto sprite = std::make_unique<VoSprite>(path.c_str(), 1u);
        sprite->setColorKey(p.key, p.key, p.key);
        sprite->x = p.x;
        sprite->y = p.y;
        sprite->setVisible(p.visible);
        // Drawn once, as in the game, so that the frames are in their
        // run-length form when the pixel tests lock them.
        sprite->updateScreenPosition(0, 0);
        sprite->draw();
        return sprite;
    }

    FakeClock clock{1000};
};

TEST_P(Collision, AnswersOfEveryTest)
{
    const CollisionCase& c = std::get<0>(GetParam());
    std::unique_ptr<VoSprite> called = place(c.called, "called.bmp");
    std::unique_ptr<VoSprite> other = place(c.other, "other.bmp");

    EXPECT_EQ(called->boxesOverlap(other.get()), c.boxes);
    EXPECT_EQ(called->insetBoxesOverlap(other.get()), c.insetBoxes);
    EXPECT_EQ(called->collidesWith(other.get()), c.pixels);
    EXPECT_EQ(called->pixelsOverlap(other.get()), c.pixels);

    // Every lock taken during a test is released: a locked surface refuses blits.
    SDL_Surface* screen = SDL_GetVideoSurface();
    EXPECT_EQ(SDL_BlitSurface(called->frameSurface, nullptr, screen, nullptr), 0);
    EXPECT_EQ(SDL_BlitSurface(other->frameSurface, nullptr, screen, nullptr), 0);
}

std::string collisionName(const ::testing::TestParamInfo<std::tuple<CollisionCase, int>>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param))
           + "bit";
}

INSTANTIATE_TEST_SUITE_P(Depths, Collision,
                         ::testing::Combine(::testing::ValuesIn(collisionCases),
                                            ::testing::Values(8, 16, 24, 32)),
                         collisionName);

}  // namespace
