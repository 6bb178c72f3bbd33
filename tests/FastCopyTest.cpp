// FastCopyTest: when the drawing room may copy pixels itself, case by case of format, key and alpha.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <memory>

#include "platform/draw/FastCopy.h"

namespace {

// Builds a small picture and a target surface for each case, gives the picture the colour key and
// alpha state the case asks for, and checks both forms of FastCopy::allowed: the one given a key
// value and the one without. Each row of the case table carries the layouts and the two expected
// answers, which the parameterised test reads through GetParam. The surfaces sit in owning
// pointers that end in SDL_FreeSurface, so an assertion that returns early still releases them.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

constexpr Uint32 key = 0x0841;

struct Layout {
    int bits;
    Uint32 r, g, b, a;
};
constexpr Layout rgb565 = {16, 0xF800, 0x07E0, 0x001F, 0};
constexpr Layout rgb555 = {16, 0x7C00, 0x03E0, 0x001F, 0};
constexpr Layout argb4444 = {16, 0x0F00, 0x00F0, 0x000F, 0xF000};
constexpr Layout rgb888 = {32, 0xFF0000, 0xFF00, 0xFF, 0};

struct RuleCase {
    const char* name;
    Layout picture;      // the target is 5-6-5
    bool sameAsPicture;  // the target has the picture's layout instead
    int keyFlag;         // 0 no key, 1 keyed by `key`, 2 keyed by another value
    int alpha;           // -1 no surface alpha, else SDL_SetAlpha with it
    bool keyedAllowed;   // FastCopy::allowed(picture, target, key)
    bool plainAllowed;   // FastCopy::allowed(picture, target)
};
// Googletest finds this overload by the argument's type, so it has to stay in RuleCase's
// namespace; without it a failing case is printed as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class Rule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(Rule, AllowsTheOwnCopyOnlyWhereTheBlitCopiesPixelsAsTheyAre)
{
    const RuleCase& c = GetParam();
    const Layout& p = c.picture;
    const Layout& t = c.sameAsPicture ? p : rgb565;
    Surface picture(SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, p.bits, p.r, p.g, p.b, p.a));
    Surface target(SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, t.bits, t.r, t.g, t.b, t.a));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(target, nullptr);
    // SDL turns blending on for a surface created with an alpha mask. This turns it off, so
    // AlphaChannelUnblended stays unblended, while AlphaChannelBlended gets it back from the
    // SDL_SetAlpha below; the order of the two steps matters.
    if (p.a != 0) {
        SDL_SetAlpha(picture.get(), 0, SDL_ALPHA_OPAQUE);
    }
    // A keyFlag of 2 sets the key to 0, which differs from 0x0841: the keyed form must refuse the
    // wrong key, and the plain form must refuse because a key is set at all.
    if (c.keyFlag != 0) {
        SDL_SetColorKey(picture.get(), SDL_SRCCOLORKEY | SDL_RLEACCEL, c.keyFlag == 1 ? key : 0);
    }
    if (c.alpha >= 0) {
        SDL_SetAlpha(picture.get(), SDL_SRCALPHA, static_cast<Uint8>(c.alpha));
    }
    EXPECT_EQ(FastCopy::allowed(picture.get(), target.get(), key), c.keyedAllowed);
    EXPECT_EQ(FastCopy::allowed(picture.get(), target.get()), c.plainAllowed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rule,
    ::testing::Values(
        RuleCase{"TheGamesKeyedFrame", rgb565, false, 1, -1, true, false},
        RuleCase{"TheGamesBackground", rgb565, false, 0, -1, false, true},
        RuleCase{"KeyedByAnotherValue", rgb565, false, 2, -1, false, false},
        RuleCase{"OpaqueSurfaceAlpha", rgb565, false, 1, SDL_ALPHA_OPAQUE, true, false},
        RuleCase{"HalfSurfaceAlpha", rgb565, false, 1, 128, false, false},
        RuleCase{"AlphaChannelUnblended", argb4444, true, 1, -1, true, false},
        RuleCase{"AlphaChannelBlended", argb4444, true, 1, SDL_ALPHA_OPAQUE, false, false},
        RuleCase{"TargetOfAnotherLayout", rgb555, false, 0, -1, false, false},
        RuleCase{"FiveFiveFiveOnItsOwnLayout", rgb555, true, 0, -1, false, true},
        RuleCase{"ThirtyTwoBits", rgb888, true, 1, -1, false, false}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

}  // namespace
