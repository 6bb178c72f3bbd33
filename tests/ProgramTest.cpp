// Tests of the built programs: the game when it cannot start, and the test program's scratch folders.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/Process.h"
#include "support/Video.h"

namespace {

TEST(ProgramTest, WithoutAnAudioDeviceItApologisesAndExitsWithOne)
{
    const auto result = testprocess::run(ORBITRAX_BINARY, ORBITRAX_SOURCE_DIR,
                                         {{"SDL_AUDIODRIVER", "no-such-audio-driver"}});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "Sorry! Couldn't set up the audio. I'm afraid I can't continue.\n");
}

TEST(ProgramTest, WithoutItsPicturesItNamesTheFirstMissingOneAndExitsWithOne)
{
    const auto result = testprocess::run(ORBITRAX_BINARY, testvideo::tempDir());
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("bitmaps/level1.bmp"), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

TEST(ProgramTest, WithoutVideoItSaysSoAndExitsWithOne)
{
    const auto result = testprocess::run(ORBITRAX_BINARY, ORBITRAX_SOURCE_DIR,
                                         {{"SDL_VIDEODRIVER", "no-such-video-driver"}});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("video"), std::string::npos) << result.err;
}

TEST(ProgramTest, WithNoDisplayItRefusesToDrawInTheTerminalAndExitsWithOne)
{
    // With no display the media layer would fall back to a driver that draws
    // the game with characters in the terminal; named, the same driver.
    // SDL 1.2.15 starts such a driver and the program refuses it; the SDL 1.2
    // API on SDL2 has none and fails at the mode. Either way one line, and a
    // program that let the driver draw would run on until the watchdog.
    // An empty runtime folder keeps the display libraries from complaining
    // about its absence on the same stream.
    for (const char* driver : {"", "caca", "aalib"}) {
        SCOPED_TRACE(driver);
        const auto result = testprocess::run(ORBITRAX_BINARY, ORBITRAX_SOURCE_DIR,
                                             {{"SDL_VIDEODRIVER", driver},
                                              {"DISPLAY", ""},
                                              {"WAYLAND_DISPLAY", ""},
                                              {"XDG_RUNTIME_DIR", testvideo::tempDir()}});
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.exitStatus, 1);
        const bool refusedAtStart =
            result.err.rfind("Orbitrax: cannot start the video system: ", 0) == 0;
        const bool refusedAtMode =
            result.err.rfind("Orbitrax: cannot set the 320x240 video mode: ", 0) == 0;
        EXPECT_TRUE(refusedAtStart || refusedAtMode) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
}

TEST(ProgramTest, AClosedStandardOutputDoesNotKillIt)
{
    // The apology is the first thing written, and its status tells that the
    // program went on past the failed write.
    const auto result = testprocess::runIntoClosedPipe(
        ORBITRAX_BINARY, ORBITRAX_SOURCE_DIR, {{"SDL_AUDIODRIVER", "no-such-audio-driver"}});
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 1);
}

class QuitSignal : public testing::TestWithParam<int> {};

TEST_P(QuitSignal, EndsTheProgramAtTheWelcomePictureWithStatusZero)
{
    const auto result = testprocess::runAndSignal(ORBITRAX_BINARY, ORBITRAX_SOURCE_DIR, {},
                                                  "SDL_SYS_JoystickInit\n", GetParam());
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal, testing::Values(SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "Terminate" : "Interrupt");
                         });

// The test programs themselves: each process removes its scratch folder
// when it ends, so runs leave nothing behind in the temporary folder.
TEST(TestHarness, ATestProcessLeavesNoScratchFolderBehind)
{
    const std::string temporary = testvideo::tempDir() + "/temporary";
    ASSERT_EQ(mkdir(temporary.c_str(), 0700), 0);
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    // A test that writes its fixture files into its scratch folder.
    const auto result = testprocess::run(
        self, ORBITRAX_SOURCE_DIR, {{"TEST_TMPDIR", temporary + "/"}, {"TMPDIR", temporary}},
        {"--gtest_filter=BitmapFontTest.PenAdvancesByEachCodesWidth"});
    ASSERT_EQ(result.exitStatus, 0) << result.out << result.err;
    ASSERT_NE(result.out.find("[  PASSED  ] 1 test"), std::string::npos) << result.out;
    DIR* folder = opendir(temporary.c_str());
    ASSERT_NE(folder, nullptr);
    std::vector<std::string> left;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") left.push_back(name);
    }
    closedir(folder);
    EXPECT_TRUE(left.empty()) << left.size() << " left, the first " << left[0];
}

}  // namespace
