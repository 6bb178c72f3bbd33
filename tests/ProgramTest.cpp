// Tests of the built game binary: its exit status and messages when it cannot start.
#include <gtest/gtest.h>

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

}  // namespace
