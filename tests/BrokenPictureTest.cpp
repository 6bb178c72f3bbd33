// BrokenPictureTest: broken pictures and width tables, each met with a message or played through.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/Orbitrax.h"
#include "game/Game.h"
#include "platform/Media.h"
#include "support/BrokenAssets.h"
#include "support/FakeClock.h"
#include "support/LittleEndian.h"
#include "support/Process.h"
#include "support/QuittingPlayer.h"
#include "support/ScriptedRandom.h"
#include "support/Video.h"

namespace {

using namespace brokenassets;

// Pictures the program loads at start-up: it stops at once, naming the file.

struct StartUpCase {
    const char* name;
    Broken broken;
    const char* reason;  // part of the message after the file name
};

void PrintTo(const StartUpCase& c, std::ostream* os)
{
    *os << c.name;
}

class BrokenPictureAtStartUp : public testing::TestWithParam<StartUpCase> {};

TEST_P(BrokenPictureAtStartUp, StopsWithOneLineNamingItAndStatusOne)
{
    const StartUpCase& c = GetParam();
    const auto result = testprocess::run(ORBITRAX_BINARY, brokenAssets(c.broken));
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find(quoted(c.broken.file)), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

const StartUpCase startUpCases[] = {
    {"Level1Missing", {"bitmaps/level1.bmp", Breakage::missing}, "Couldn't open"},
    {"Level2Missing", {"bitmaps/level2.bmp", Breakage::missing}, "Couldn't open"},
    {"Level3Missing", {"bitmaps/level3.bmp", Breakage::missing}, "Couldn't open"},
    {"FontSheetMissing", {"bitmaps/vera.bmp", Breakage::missing}, "Couldn't open"},
    {"TankMissing", {"bitmaps/tank.bmp", Breakage::missing}, "Couldn't open"},
    {"ExplosionMissing", {"bitmaps/damage2.bmp", Breakage::missing}, "Couldn't open"},
    {"ShotMissing", {"bitmaps/laserblast.bmp", Breakage::missing}, "Couldn't open"},
    {"BombMissing", {"bitmaps/bomb.bmp", Breakage::missing}, "Couldn't open"},
    {"BrickMissing", {"bitmaps/shieldelement.bmp", Breakage::missing}, "Couldn't open"},
    {"BackgroundMissing", {"bitmaps/invasionbackground.bmp", Breakage::missing}, "Couldn't open"},
    {"CreditsMissing", {"bitmaps/credits2.bmp", Breakage::missing}, "Couldn't open"},
    {"WelcomeMissing", {"bitmaps/welcome.bmp", Breakage::missing}, "Couldn't open"},
    {"WelcomeTruncated", {"bitmaps/welcome.bmp", Breakage::truncated}, "pixel rows lie past the end"},
    {"TankTruncated", {"bitmaps/tank.bmp", Breakage::truncated}, "pixel rows lie past the end"},
    {"BackgroundNotABmp", {"bitmaps/invasionbackground.bmp", Breakage::foreign}, "not a Windows BMP"},
    {"FontSheetEmpty", {"bitmaps/vera.bmp", Breakage::empty}, ": "},
    // Six frames cut from five pixels, eight from seven, would be 0 wide.
    {"ExplosionStripTooNarrow", {"bitmaps/damage2.bmp", Breakage::solid, 5},
     "sheet 5 pixels wide cannot hold 6 frames"},
    {"BrickStripTooNarrow", {"bitmaps/shieldelement.bmp", Breakage::solid, 7},
     "sheet 7 pixels wide cannot hold 8 frames"},
    // Frames the screen cannot show whole, and a picture screen far larger
    // than the screen: each once cost the memory of thirty or more copies.
    {"BrickFramesWiderThanTheScreen", {"bitmaps/shieldelement.bmp", Breakage::solid, 8 * 321},
     "frames of 321 x 12 pixels are larger than the 320 x 240 screen"},
    {"TankFrameTallerThanTheScreen", {"bitmaps/tank.bmp", Breakage::solid, 16, 241},
     "frames of 16 x 241 pixels are larger than the 320 x 240 screen"},
    {"WelcomeLargerThanFourScreens", {"bitmaps/welcome.bmp", Breakage::solid, 1281, 960},
     "picture larger than 1280 x 960 pixels"},
    // The pixel data at offset 0: the headers were drawn as pixels. The
    // other header faults the gate refuses are in BmpHeaderTest.
    {"TankPixelOffsetZero", {"bitmaps/tank.bmp", Breakage::patched, 0, 12, {{10, little(0)}}},
     "pixel data starts inside the headers"},
    {"TankAt256BitsAPixel", {"bitmaps/tank.bmp", Breakage::patched, 0, 12, {{28, little(256, 2)}}},
     "bits per pixel"},
    {"TankIsAFifo", {"bitmaps/tank.bmp", Breakage::fifo}, "not a regular file"},
};

INSTANTIATE_TEST_SUITE_P(Pictures, BrokenPictureAtStartUp, testing::ValuesIn(startUpCases),
                         [](const testing::TestParamInfo<StartUpCase>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------
// Pictures loaded later: each level's invaders and mothership, and the result
// and score pictures after the game. The program stops the same way when it
// comes to them; the game is played in-process to get there.

struct LaterCase {
    const char* name;
    Broken broken;
    // What gets the program to the picture: builds a level, or plays a game.
    enum class Reach { level1, level2, level3, mothership, endOfGame } reach;
    const char* reason;
};

void PrintTo(const LaterCase& c, std::ostream* os)
{
    *os << c.name;
}

class BrokenPictureLater : public testing::TestWithParam<LaterCase> {};

void reach(LaterCase::Reach where)
{
    if (where == LaterCase::Reach::endOfGame) {
        QuittingPlayer player;
        playAndQuit(player);
        return;
    }
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
    // As in the entry: the exit closes the audio before the libraries go.
    // sdl12-compat unloads SDL2 then, under its still running audio thread.
    std::atexit(SDL_Quit);
    Media::openMixer();
    Game game;
    switch (where) {
    case LaterCase::Reach::level1: game.buildFleet(0); break;
    case LaterCase::Reach::level2: game.buildFleet(1); break;
    case LaterCase::Reach::level3: game.buildFleet(2); break;
    default: game.buildMothership(); break;
    }
}

TEST_P(BrokenPictureLater, StopsWithItsNameWhenItIsNeeded)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const LaterCase& c = GetParam();
    InFolder folder(brokenAssets(c.broken));
    EXPECT_EXIT(reach(c.reach), testing::ExitedWithCode(1),
                std::string("\"") + c.broken.file + "\": .*" + c.reason);
}

const LaterCase laterCases[] = {
    {"Invader11Missing", {"bitmaps/invader11.bmp", Breakage::missing}, LaterCase::Reach::level1,
     "Couldn't open"},
    {"Invader12Missing", {"bitmaps/invader12.bmp", Breakage::missing}, LaterCase::Reach::level2,
     "Couldn't open"},
    {"Invader13Missing", {"bitmaps/invader13.bmp", Breakage::missing}, LaterCase::Reach::level3,
     "Couldn't open"},
    {"MothershipMissing", {"bitmaps/mothership2.bmp", Breakage::missing},
     LaterCase::Reach::mothership, "Couldn't open"},
    {"Invader12Truncated", {"bitmaps/invader12.bmp", Breakage::truncated},
     LaterCase::Reach::level2, "pixel rows lie past the end"},
    {"MothershipStripTooNarrow", {"bitmaps/mothership2.bmp", Breakage::solid, 3},
     LaterCase::Reach::mothership, "sheet 3 pixels wide cannot hold 4 frames"},
    {"WinPictureMissing", {"bitmaps/youwin.bmp", Breakage::missing}, LaterCase::Reach::endOfGame,
     "Couldn't open"},
    {"LosePictureMissing", {"bitmaps/youlose.bmp", Breakage::missing},
     LaterCase::Reach::endOfGame, "Couldn't open"},
    {"ScorePictureNotABmp", {"bitmaps/scorescreen.bmp", Breakage::foreign},
     LaterCase::Reach::endOfGame, "not a Windows BMP"},
};

INSTANTIATE_TEST_SUITE_P(Pictures, BrokenPictureLater, testing::ValuesIn(laterCases),
                         [](const testing::TestParamInfo<LaterCase>& info) {
                             return std::string(info.param.name);
                         });

// The two tables together name every picture the program has.
TEST(BrokenPictureTables, CoverEveryPictureOfTheProgram)
{
    std::set<std::string> covered;
    for (const StartUpCase& c : startUpCases) {
        covered.insert(c.broken.file);
    }
    for (const LaterCase& c : laterCases) {
        covered.insert(c.broken.file);
    }
    std::set<std::string> pictures;
    for (const std::string& file : realFiles("bitmaps")) {
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".bmp") == 0) {
            pictures.insert(file);
        }
    }
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(covered, pictures);
}

// Width tables missing, short or long: the game runs from the welcome picture
// through a level to the credits and ends with status 0.

struct WidthTableCase {
    const char* name;
    int bytes;  // -1: no table at all
};

class BadWidthTable : public testing::TestWithParam<WidthTableCase> {};

TEST_P(BadWidthTable, TheGameRunsThroughToTheEnd)
{
    const std::string dir = brokenAssets({"bitmaps/vera.dat", Breakage::missing});
    if (GetParam().bytes >= 0) {
        writeFile(dir + "/bitmaps/vera.dat", std::string(GetParam().bytes, '\x08'));
    }
    InFolder folder(dir);
    QuittingPlayer player;
    EXPECT_EQ(playAndQuit(player), 0);
    EXPECT_EQ(player.levelFrames, 3);
    // Welcome, level title, lose, score and credits pictures.
    EXPECT_GE(player.pictureFrames, 10);
}

INSTANTIATE_TEST_SUITE_P(Fonts, BadWidthTable,
                         testing::Values(WidthTableCase{"Missing", -1},
                                         WidthTableCase{"Short", 100},
                                         WidthTableCase{"Long", 300}),
                         [](const testing::TestParamInfo<WidthTableCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
