// BadInputTest: broken pictures, sounds, width tables, button devices and input floods, each met with a message or played through.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/Orbitrax.h"
#include "app/VoSplashScreen.h"
#include "game/Game.h"
#include "platform/input/GpioJoystick.h"
#include "platform/Media.h"
#include "support/Events.h"
#include "support/FakeButtonDevice.h"
#include "support/FakeClock.h"
#include "support/GameFixture.h"
#include "support/LittleEndian.h"
#include "support/Process.h"
#include "support/ScriptedRandom.h"
#include "support/Video.h"
#include "support/Watchdog.h"

namespace {

// ---------------------------------------------------------------------------
// A working folder of the real pictures and sounds with one file broken.

enum class Breakage { missing, empty, truncated, foreign, solid, patched, replaced, fifo };

// Bytes written over the real file at an offset, for Breakage::patched; for
// Breakage::replaced, the one patch's bytes are the whole file.
struct Patch {
    size_t offset;
    std::string bytes;
};

struct Broken {
    const char* file;  // below the repository root, e.g. "bitmaps/tank.bmp"
    Breakage how;
    int solidWidth = 0;  // pixels, for a solid picture in place of the real one
    int solidHeight = 12;
    std::vector<Patch> patches = {};
};

std::vector<std::string> realFiles(const std::string& folder)
{
    std::vector<std::string> files;
    if (DIR* dir = opendir((std::string(ORBITRAX_SOURCE_DIR) + "/" + folder).c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.') {
                files.push_back(folder + "/" + entry->d_name);
            }
        }
        closedir(dir);
    }
    return files;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Builds the folder: a link to every real file but the broken one, which is
// left out or written broken as `how` says. Returns the folder.
std::string brokenAssets(const Broken& broken)
{
    const std::string dir = testvideo::tempDir() + "/game";
    mkdir(dir.c_str(), 0700);
    for (const char* folder : {"bitmaps", "sounds"}) {
        mkdir((dir + "/" + folder).c_str(), 0700);
        for (const std::string& file : realFiles(folder)) {
            if (file != broken.file) {
                const std::string real = std::string(ORBITRAX_SOURCE_DIR) + "/" + file;
                EXPECT_EQ(symlink(real.c_str(), (dir + "/" + file).c_str()), 0) << file;
            }
        }
    }
    const std::string target = dir + "/" + broken.file;
    const std::string original = readFile(std::string(ORBITRAX_SOURCE_DIR) + "/" + broken.file);
    switch (broken.how) {
    case Breakage::missing: break;
    case Breakage::empty: writeFile(target, ""); break;
    case Breakage::truncated: writeFile(target, original.substr(0, original.size() / 2)); break;
    case Breakage::foreign: writeFile(target, "This is a note, not a picture or a sound.\n"); break;
    case Breakage::patched: {
        std::string bytes = original;
        for (const Patch& patch : broken.patches) {
            bytes.replace(patch.offset, patch.bytes.size(), patch.bytes);
        }
        writeFile(target, bytes);
        break;
    }
    case Breakage::replaced: writeFile(target, broken.patches.at(0).bytes); break;
    case Breakage::fifo: EXPECT_EQ(mkfifo(target.c_str(), 0600), 0); break;
    case Breakage::solid: {
        const std::string strip = testvideo::writeSolidBmp("solid.bmp", broken.solidWidth,
                                                           broken.solidHeight, 200, 200, 200);
        EXPECT_EQ(rename(strip.c_str(), target.c_str()), 0);
        break;
    }
    }
    return dir;
}

class InFolder {
public:
    explicit InFolder(const std::string& dir)
    {
        char cwd[PATH_MAX];
        previous = getcwd(cwd, sizeof cwd) ? cwd : ".";
        EXPECT_EQ(chdir(dir.c_str()), 0);
    }
    ~InFolder() { EXPECT_EQ(chdir(previous.c_str()), 0); }

private:
    std::string previous;
};

std::string quoted(const char* file)
{
    return std::string("\"") + file + "\"";
}

void pushKey(SDLKey key, Uint8 type = SDL_KEYDOWN)
{
    SDL_Event event = {};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// A player of the whole program who ends each picture screen with a key after
// two frames and leaves the first level with Esc at its third frame.
struct QuittingPlayer {
    int pictureFrames = 0;
    int levelFrames = 0;

    void onPause()
    {
        if (FakeClock::lastDelayMs == VoSplashScreen::framePauseMs) {
            if (++pictureFrames % 2 == 0) {
                pushKey(SDLK_RETURN);
            }
        } else if (++levelFrames == 3) {
            pushKey(SDLK_ESCAPE);
        }
    }
};

// Runs the program in-process on the fake clock with the quitting player.
int playAndQuit(QuittingPlayer& player)
{
    FakeClock clock(0);
    ScriptedRandom random;
    FakeClock::onDelay = [&player](Uint32) { player.onPause(); };
    return runOrbitrax();
}

// ---------------------------------------------------------------------------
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

// ---------------------------------------------------------------------------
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

// ---------------------------------------------------------------------------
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

// ---------------------------------------------------------------------------
// The button device.

TEST(BadButtonDevice, MissingDeviceLeavesTheKeyboardInCharge)
{
    const std::string absent = testvideo::tempDir() + "/no-button-device";
    gpioDevicePath = absent.c_str();
    testing::internal::CaptureStdout();
    QuittingPlayer player;
    const int status = playAndQuit(player);
    const std::string out = testing::internal::GetCapturedStdout();
    gpioDevicePath = "/dev/GPIO";
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("GPIO OPEN FAIL\n"), std::string::npos) << out;
    // Esc, pressed in the third frame, ended the level there.
    EXPECT_EQ(player.levelFrames, 3);
}

// A FIFO stands in for the device; the game opens it read-write, so it never
// sees the end of the file, only reads that find nothing.
class ButtonDeviceInLevel : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        device = std::make_unique<FakeButtonDevice>();
        testing::internal::CaptureStdout();
        GpioJoystick::open();
        testing::internal::GetCapturedStdout();
        buildLevel(0);
        game->lives = 4;
    }

    void TearDown() override
    {
        device.reset();
        GameFixture::TearDown();
    }

    void give(const std::vector<Uint8>& bytes) { device->give(bytes); }

    // The game's own descriptor of the device, found among the open ones.
    int gameDescriptor() const
    {
        for (int fd = 0; fd < 1024; ++fd) {
            char link[PATH_MAX] = {};
            const std::string proc = "/proc/self/fd/" + std::to_string(fd);
            const ssize_t length = readlink(proc.c_str(), link, sizeof link - 1);
            if (length > 0 && fd != device->writer && device->path == std::string(link, size_t(length))) {
                return fd;
            }
        }
        return -1;
    }

    std::unique_ptr<FakeButtonDevice> device;
};

// Button 12 (fire) held on the device for frames 2 to 20, then the device
// breaks in one of three ways; Esc on the keyboard leaves the level at frame 40.
struct DeviceFailure {
    const char* name;
    void (*breakDevice)(ButtonDeviceInLevel& test);
};

void PrintTo(const DeviceFailure& c, std::ostream* os)
{
    *os << c.name;
}

class ButtonDeviceFailure : public ButtonDeviceInLevel,
                            public testing::WithParamInterface<DeviceFailure> {
public:
    using ButtonDeviceInLevel::gameDescriptor;
    using ButtonDeviceInLevel::device;
};

const Uint32 fireWord = Uint32(1) << 12;

TEST_P(ButtonDeviceFailure, ReleasesHeldButtonsAndPlaysOn)
{
    int frame = 1;
    bool firedWhileHeld = false;
    bool heldAfterFailure = false;
    FakeClock::onDelay = [&](Uint32) {
        ++frame;
        if (frame >= 2 && frame <= 20) {
            give({Uint8(fireWord), Uint8(fireWord >> 8), 0, 0});
            firedWhileHeld = firedWhileHeld || game->tankShots->get(0)->active;
        }
        if (frame == 21) {
            GetParam().breakDevice(*this);
        }
        if (frame > 25) {
            heldAfterFailure = heldAfterFailure || game->fireHeld;
        }
        if (frame == 40) {
            pushKey(SDLK_ESCAPE);
        }
    };
    game->runLevel(0);
    EXPECT_TRUE(firedWhileHeld);
    EXPECT_FALSE(heldAfterFailure);
    EXPECT_EQ(frame, 40);
    EXPECT_TRUE(game->quit);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ButtonDeviceFailure,
    testing::Values(
        // Nothing more is written and the writer goes away.
        DeviceFailure{"WriterClosed",
                      [](ButtonDeviceInLevel& t) {
                          auto& test = static_cast<ButtonDeviceFailure&>(t);
                          test.device->closeWriter();
                      }},
        // Every read fails from now on: the game's descriptor becomes a folder's.
        DeviceFailure{"ReadsFail",
                      [](ButtonDeviceInLevel& t) {
                          auto& test = static_cast<ButtonDeviceFailure&>(t);
                          const int fd = test.gameDescriptor();
                          ASSERT_GE(fd, 0);
                          const int folder = ::open(testvideo::tempDir().c_str(), O_RDONLY);
                          ASSERT_GE(folder, 0);
                          ASSERT_EQ(dup2(folder, fd), fd);
                          ::close(folder);
                      }}),
    [](const testing::TestParamInfo<DeviceFailure>& info) { return std::string(info.param.name); });

TEST_F(ButtonDeviceInLevel, TwoByteReadsStillCarryTheLowButtons)
{
    // Two bytes, low first, hold button 12; the next read finds nothing.
    int frame = 1;
    int shotsSeen = 0;
    bool wasActive = false;
    FakeClock::onDelay = [&](Uint32) {
        ++frame;
        if (frame <= 200) {
            give({Uint8(fireWord), Uint8(fireWord >> 8)});
        }
        const bool active = game->tankShots->get(0)->active;
        shotsSeen += active && !wasActive ? 1 : 0;
        wasActive = active;
        if (frame == 220) {
            pushKey(SDLK_ESCAPE);
        }
    };
    game->runLevel(0);
    EXPECT_GE(shotsSeen, 2);
    EXPECT_FALSE(game->fireHeld);
    EXPECT_EQ(frame, 220);
}

// Pushes Esc until the queue takes it; true once it did.
bool queueEscape()
{
    SDL_Event escape = {};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    return SDL_PushEvent(&escape) == 0;
}

// Button 0, which no control uses, bouncing on worn contacts: the word
// changes at every read, so every reading of the device queues an event. The
// screen starts (pending input dropped) and, a button press being one of the
// things that end a picture screen, ends at once.
TEST(BadButtonDevice, WordChangingAtEveryReadCannotTrapAPictureScreen)
{
    Watchdog watchdog;
    ASSERT_NE(testvideo::openScreen(), nullptr);
    FakeButtonDevice device;
    testing::internal::CaptureStdout();
    GpioJoystick::open();
    testing::internal::GetCapturedStdout();
    device.startBouncing(1, 0);
    FakeClock clock(1000);
    int frames = 0;
    FakeClock::onDelay = [&](Uint32) { ++frames; };
    {
        VoSplashScreen screen(ORBITRAX_SOURCE_DIR "/bitmaps/level1.bmp");
        screen.run(0);
    }
    device.stopBouncing();
    // A press or a release at every frame: the first press ends the screen.
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 2);
    testvideo::closeScreen();
}

TEST_F(ButtonDeviceInLevel, NoisyDeviceLeavesTheLevelPacedAndTheKeyboardWorking)
{
    // Every button but quit (9) changes at every read.
    const Uint32 noisy = 0x7FFFFu & ~(Uint32(1) << 9);
    device->startBouncing(noisy, 0);
    const Uint32 start = FakeClock::now;
    int frame = 1;
    int escapeQueuedAt = 0;
    FakeClock::onDelay = [&](Uint32) {
        ++frame;
        if (frame >= 100 && escapeQueuedAt == 0 && queueEscape()) {
            escapeQueuedAt = frame;
        }
    };
    game->runLevel(0);
    device->stopBouncing();
    ASSERT_GT(escapeQueuedAt, 0);
    EXPECT_LE(frame - escapeQueuedAt, 128);
    EXPECT_TRUE(game->quit);
    // Every frame was paced as ever: 17 ms apiece.
    EXPECT_EQ(FakeClock::now - start, Uint32(frame - 1) * 17u);
}

// A device whose read waits for data whatever the open flags say, as some
// drivers and regular files on slow file systems do. The game's descriptor is
// made blocking to stand for it; a read with nothing written would never
// return, so only reads that poll() allows may happen.
TEST_F(ButtonDeviceInLevel, DeviceWhoseReadIgnoresNonBlockingNeverHoldsUpAFrame)
{
    Watchdog watchdog;
    const int fd = gameDescriptor();
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK), 0);
    int frame = 1;
    bool fired = false;
    FakeClock::onDelay = [&](Uint32) {
        ++frame;
        if (frame >= 5 && frame <= 10) {
            give({Uint8(fireWord), Uint8(fireWord >> 8), 0, 0});
        }
        fired = fired || game->tankShots->get(0)->active;
        if (frame == 30) {
            pushKey(SDLK_ESCAPE);
        }
    };
    game->runLevel(0);
    EXPECT_TRUE(fired);
    EXPECT_EQ(frame, 30);
}

// Read permission is all the game needs. As root no mode bits refuse a
// write, so a read-only attribute of the kernel's (which refuses any opening
// for writing) stands in there.
TEST(BadButtonDevice, DeviceReadableButNotWritableIsStillRead)
{
    ASSERT_NE(testvideo::openScreen(), nullptr);
    FakeButtonDevice fifo;
    ASSERT_EQ(chmod(fifo.path.c_str(), 0400), 0);
    std::string path;
    for (const std::string& candidate : {fifo.path, std::string("/sys/devices/system/cpu/online")}) {
        const int writable = ::open(candidate.c_str(), O_RDWR | O_NONBLOCK);
        const int readable = ::open(candidate.c_str(), O_RDONLY | O_NONBLOCK);
        if (writable >= 0) ::close(writable);
        if (readable >= 0) ::close(readable);
        if (writable < 0 && readable >= 0) {
            path = candidate;
            break;
        }
    }
    ASSERT_FALSE(path.empty()) << "no file here refuses writing but allows reading";
    gpioDevicePath = path.c_str();
    if (path == fifo.path) {
        fifo.give({0x01, 0, 0, 0});
    }
    testing::internal::CaptureStdout();
    GpioJoystick::open();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("GPIO OPEN FAIL"), std::string::npos) << out;
    // Whatever the file holds, its first bytes press at least one button.
    GpioJoystick::update();
    SDL_Event event;
    ASSERT_EQ(SDL_PollEvent(&event), 1);
    EXPECT_EQ(event.type, SDL_JOYBUTTONDOWN);
    testvideo::closeScreen();
}

// ---------------------------------------------------------------------------
// Closing the window: the program ends at once with status 0, from a picture
// or from a level, and never goes on to the next screen.

struct WindowClosingPlayer {
    bool inLevel;  // close the window in the first level, else on the welcome picture
    int pictureFrames = 0;
    int levelFrames = 0;

    // Otherwise it plays as QuittingPlayer does, so a program that did not
    // end at the request would come back from runOrbitrax.
    void onPause()
    {
        if (FakeClock::lastDelayMs == VoSplashScreen::framePauseMs) {
            ++pictureFrames;
            if (!inLevel && pictureFrames == 2) {
                pushQuitRequest();
            } else if (pictureFrames % 2 == 0) {
                pushKey(SDLK_RETURN);
            }
        } else if (++levelFrames == 3) {
            if (inLevel) {
                pushQuitRequest();
            } else {
                pushKey(SDLK_ESCAPE);
            }
        }
    }

    static void pushQuitRequest()
    {
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
};

class WindowClosed : public testing::TestWithParam<bool> {};

TEST_P(WindowClosed, EndsTheProgramWithStatusZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Reaching the end of the program would return, which a death test
    // counts as failing; so would a crash.
    EXPECT_EXIT(
        {
            FakeClock clock(0);
            ScriptedRandom random;
            WindowClosingPlayer player{GetParam()};
            FakeClock::onDelay = [&player](Uint32) { player.onPause(); };
            runOrbitrax();
        },
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Window, WindowClosed, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "InALevel" : "OnTheWelcomePicture");
                         });

// ---------------------------------------------------------------------------
// A flood of input events in a level.

using InputFlood = GameFixture;

TEST_F(InputFlood, KeyPressAfterTheFloodIsHandledWithinTheQueuesBound)
{
    buildLevel(0);
    game->lives = 4;
    constexpr int floodFrames = 20;
    constexpr int eventsPerFrame = 1000;
    int frame = 1;
    int floods = 0;
    int pushed = 0, accepted = 0;
    int escapeQueuedAt = 0;  // frame whose pause queued Esc
    FakeClock::onDelay = [&](Uint32) {
        ++frame;
        if (floods < floodFrames) {
            ++floods;
            for (int i = 0; i < eventsPerFrame; ++i, ++pushed) {
                SDL_Event event = {};
                switch (i % 4) {
                case 0: event.type = SDL_KEYDOWN; event.key.keysym.sym = SDLK_x; break;
                case 1: event.type = SDL_KEYUP; event.key.keysym.sym = SDLK_x; break;
                case 2: event.type = SDL_MOUSEBUTTONDOWN; event.button.button = SDL_BUTTON_LEFT; break;
                default: event.type = SDL_MOUSEMOTION; event.motion.x = Uint16(i % 320); break;
                }
                accepted += SDL_PushEvent(&event) == 0 ? 1 : 0;
            }
        } else if (escapeQueuedAt == 0) {
            SDL_Event escape = {};
            escape.type = SDL_KEYDOWN;
            escape.key.keysym.sym = SDLK_ESCAPE;
            if (SDL_PushEvent(&escape) == 0) {
                escapeQueuedAt = frame;
            }
        }
    };
    game->runLevel(0);
    EXPECT_EQ(pushed, floodFrames * eventsPerFrame);
    EXPECT_LT(accepted, pushed) << "the flood never filled the queue";
    ASSERT_GT(escapeQueuedAt, 0);
    // The queue holds at most 128 events and the loop takes one a frame.
    EXPECT_LE(frame - escapeQueuedAt, 128);
    EXPECT_TRUE(game->quit);
}

}  // namespace
