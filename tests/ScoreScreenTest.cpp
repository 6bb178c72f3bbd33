// Tests of the score screen: the final score drawn at (100, 100) over its picture.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <climits>

#include "app/ScoreScreen.h"
#include "support/Events.h"
#include "support/FakeClock.h"
#include "support/FontFixture.h"
#include "support/Video.h"

namespace {

// A score paired with the exact characters it must appear as, spelled out by hand so the
// expectation doesn't depend on number formatting.
struct ScoreCase {
    int score;
    const char* text;
};

class ScoreScreenTest : public ::testing::TestWithParam<ScoreCase> {
protected:
    // A fatal failure here skips the test body, but TearDown still runs.
    void SetUp() override { ASSERT_NE(testvideo::openScreen(), nullptr); }
    void TearDown() override { testvideo::closeScreen(); }
    FakeClock clock;
};

TEST_P(ScoreScreenTest, DrawsTheScoreLeftAlignedAtItsPenPosition)
{
    // Unequal widths expose a wrong advance: for "-5" the '5' must start 6 pixels after scoreX,
    // and the background must show again at scoreX + 22.
    std::vector<Uint8> widths(256, 16);
    widths['-'] = 6;
    widths['1'] = 9;
    testfont::Folder folder(&widths);
    const std::string picture = testvideo::writeSolidBmp("score.bmp", 320, 240, 0, 0, 255);
    ScoreScreen screen(picture.c_str(), GetParam().score);
    // The key press is pushed from inside the delay hook, so it arrives while run() is already
    // waiting.
    FakeClock::onDelay = [](Uint32) { testevents::push(SDL_KEYDOWN); };
    screen.run(0);

    int x = ScoreScreen::scoreX;
    for (const char* p = GetParam().text; *p; ++p) {
        EXPECT_TRUE(testfont::glyphAt(static_cast<unsigned char>(*p), x, ScoreScreen::scoreY))
            << "glyph '" << *p << "' at x " << x;
        x += widths[static_cast<unsigned char>(*p)];
    }
    // Nothing is drawn past the last glyph's cell.
    EXPECT_TRUE(testvideo::screenPixelIs(x, ScoreScreen::scoreY, 0, 0, 255));
}

// INT_MIN has no positive counterpart in int, and its eleven glyphs take 6 + 9 + 9 * 16 = 159
// pixels.
INSTANTIATE_TEST_SUITE_P(Scores, ScoreScreenTest,
                         ::testing::Values(ScoreCase{0, "0"}, ScoreCase{-5, "-5"},
                                           ScoreCase{3120, "3120"},
                                           ScoreCase{INT_MIN, "-2147483648"}));

}  // namespace
