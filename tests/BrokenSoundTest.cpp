// BrokenSoundTest: a broken sound in the program's folder is not heard, and the game plays on.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "app/Orbitrax.h"
#include "game/Game.h"
#include "platform/Media.h"
#include "support/BrokenAssets.h"
#include "support/Events.h"
#include "support/FakeClock.h"
#include "support/LittleEndian.h"
#include "support/Process.h"
#include "support/QuittingPlayer.h"
#include "support/ScriptedRandom.h"
#include "support/Video.h"
#include "support/Watchdog.h"

namespace {

using namespace brokenassets;

// Sounds: a broken one is simply not heard; the game builds and plays on.

struct SoundCase {
    const char* name;
    Broken broken;
    // The chunks the game loaded from the file.
    std::vector<Mix_Chunk*> (*chunks)(const Game& game);
};

void PrintTo(const SoundCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<Mix_Chunk*> everyChunk(const Game& game)
{
    return {game.laserSound.get(),          game.tankHitSound.get(),
            game.alienDeathSound.get(),     game.alienBiteSound.get(),
            game.alienSound.get(),          game.heartbeatSound.get(),
            game.fleet->mothershipSound.get(), game.fleet->mothershipHitSound.get(),
            game.shields->biteSound.get()};
}

class BrokenSound : public testing::TestWithParam<SoundCase> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0);
        ASSERT_TRUE(Media::openMixer());
    }
    void TearDown() override
    {
        Mix_CloseAudio();
        SDL_Quit();
    }

    // A sound that blocks the game ends the test.
    Watchdog watchdog;
};

TEST_P(BrokenSound, IsNotHeardAndTheLevelPlaysOn)
{
    const SoundCase& c = GetParam();
    InFolder folder(brokenAssets(c.broken));
    FakeClock clock(100000);
    ScriptedRandom random;
    testing::internal::CaptureStderr();
    Game game;
    const std::string said = testing::internal::GetCapturedStderr();

    const std::vector<Mix_Chunk*> broken = c.chunks(game);
    ASSERT_FALSE(broken.empty());
    // One line for each loading of the file, naming it and the reason.
    const std::string line = std::string("Orbitrax: sound \"") + c.broken.file + "\" not played: ";
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), long(broken.size())) << said;
    size_t at = 0;
    for (size_t i = 0; i < broken.size(); ++i) {
        at = said.find(line, at);
        ASSERT_NE(at, std::string::npos) << said;
        EXPECT_GT(said.find('\n', at), at + line.size()) << "no reason: " << said;
        at += line.size();
    }
    for (Mix_Chunk* chunk : broken) {
        EXPECT_EQ(chunk, nullptr);
    }
    // Every other sound loaded.
    for (Mix_Chunk* chunk : everyChunk(game)) {
        if (std::find(broken.begin(), broken.end(), chunk) == broken.end()) {
            EXPECT_NE(chunk, nullptr);
        }
    }

    // A level in which every sound is asked for: the loops start, the tank
    // fires on its way to the left edge, out from under the shields, the
    // mothership crosses, bombs fall on the tank. 9999 sends the mothership
    // out; 0 drops every bomb it can.
    game.buildFleet(0);
    game.buildMothership();
    game.lives = 4;
    // Held from the first frames on: a level takes what is held from the keys'
    // state when it starts, so fields set beforehand would not last.
    testevents::push(testevents::key(SDL_KEYDOWN, SDLK_SPACE));
    testevents::push(testevents::key(SDL_KEYDOWN, SDLK_LEFT));
    ScriptedRandom::values = {999, 999, 999, 999, 999, 999, 999, 9999};
    ScriptedRandom::fallback = 0;
    int frames = 1;
    FakeClock::onDelay = [&](Uint32) {
        if (++frames == 300) {
            game.quit = true;
        }
    };
    game.runLevel(0);
    EXPECT_EQ(frames, 300);
    EXPECT_GT(FakeClock::delayCalls, 0u);
    EXPECT_LT(game.lives, 4) << "no bomb reached the tank";
}

const std::vector<SoundCase> soundCases = [] {
    struct File {
        const char* name;
        const char* path;
        std::vector<Mix_Chunk*> (*chunks)(const Game& game);
    };
    const File files[] = {
        {"Laser", "sounds/laser.wav", [](const Game& g) { return std::vector<Mix_Chunk*>{g.laserSound.get()}; }},
        {"TankHit", "sounds/tankhit.wav", [](const Game& g) { return std::vector<Mix_Chunk*>{g.tankHitSound.get()}; }},
        {"AlienDeath", "sounds/aliendeath.wav", [](const Game& g) { return std::vector<Mix_Chunk*>{g.alienDeathSound.get()}; }},
        {"AlienBite", "sounds/alienbite.wav",
         [](const Game& g) { return std::vector<Mix_Chunk*>{g.alienBiteSound.get(), g.shields->biteSound.get()}; }},
        {"AlienLoop", "sounds/aliensound.wav", [](const Game& g) { return std::vector<Mix_Chunk*>{g.alienSound.get()}; }},
        {"Heartbeat", "sounds/heartbeat.wav", [](const Game& g) { return std::vector<Mix_Chunk*>{g.heartbeatSound.get()}; }},
        {"Mothership", "sounds/mothershipsound.wav",
         [](const Game& g) { return std::vector<Mix_Chunk*>{g.fleet->mothershipSound.get()}; }},
        {"MothershipHit", "sounds/mothershiphit.wav",
         [](const Game& g) { return std::vector<Mix_Chunk*>{g.fleet->mothershipHitSound.get()}; }},
    };
    const struct {
        const char* name;
        Breakage how;
    } breakages[] = {{"Missing", Breakage::missing},
                     {"Empty", Breakage::empty},
                     {"Truncated", Breakage::truncated},
                     {"NotAWav", Breakage::foreign}};
    static std::vector<std::string> names;
    std::vector<SoundCase> cases;
    for (const File& file : files) {
        for (const auto& breakage : breakages) {
            names.push_back(std::string(file.name) + breakage.name);
        }
    }
    size_t name = 0;
    for (const File& file : files) {
        for (const auto& breakage : breakages) {
            cases.push_back({names[name++].c_str(), {file.path, breakage.how}, file.chunks});
        }
    }
    // One header the mixer would not survive, as the whole game meets it;
    // the gate's other cases are in WavHeaderTest.
    cases.push_back({"AlienLoopAt1Hz", {"sounds/aliensound.wav", Breakage::patched, 0, 12, {{24, little(1)}}},
                     files[4].chunks});
    // 61 s at 8000 Hz, mono, 8 bits: a small file, but 5.4 MB once the
    // mixer has it at 22050 Hz stereo. The bound is playing time.
    const Uint32 minuteAndASecond = 61 * 8000;
    const std::string longSound = std::string("WAVE") + "fmt " + little(16) + little(1, 2) + little(1, 2) +
                                  little(8000) + little(8000) + little(1, 2) + little(8, 2) + "data" +
                                  little(minuteAndASecond) + std::string(minuteAndASecond, '\x80');
    cases.push_back({"AlienLoopLongerThanAMinute",
                     {"sounds/aliensound.wav", Breakage::replaced, 0, 12,
                      {{0, "RIFF" + little(Uint32(longSound.size())) + longSound}}},
                     files[4].chunks});
    cases.push_back({"LaserIsAFifo", {"sounds/laser.wav", Breakage::fifo}, files[0].chunks});
    return cases;
}();

INSTANTIATE_TEST_SUITE_P(Sounds, BrokenSound, testing::ValuesIn(soundCases),
                         [](const testing::TestParamInfo<SoundCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
