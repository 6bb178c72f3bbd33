// Tests of the built programs: the game when it cannot start, and the test program's scratch folders.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/QuitRequest.h"
#include "support/Process.h"
#include "support/Video.h"
#include "support/XServer.h"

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

// A signal that comes in before the program's own code runs: the parent
// starts it with the quit signals blocked, so the signal sent at once waits,
// pending, through the start and the loading of the libraries, to the first
// moment the program can take it.
TEST_P(QuitSignal, SentAtOnceWhileTheProgramStartsEndsItWithStatusZero)
{
    sigset_t quitSignals;
    sigset_t previous;
    sigemptyset(&quitSignals);
    sigaddset(&quitSignals, GetParam());
    sigprocmask(SIG_BLOCK, &quitSignals, &previous);
    testprocess::Running game(ORBITRAX_BINARY, ORBITRAX_SOURCE_DIR, {});
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    kill(game.pid(), GetParam());
    // A program that never takes the signal runs on at the welcome picture.
    const testprocess::Result result = game.finish(20);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
}

// ---------------------------------------------------------------------------
// A quit request ends the program whatever it is blocked in: at the latest
// the grace period after the first signal, with status 0.

// From the signal to the end, however slow the machine: the grace and more.
constexpr double quitBoundSeconds = QuitRequest::graceSeconds + 6.0;
// A program that has not ended by then never would; it is killed.
constexpr unsigned hungSeconds = 40;
// Long enough for the program to start even under emulation.
constexpr unsigned startSeconds = 60;

struct Ending {
    testprocess::Result result;
    double seconds;  // from the signal to the end
};

Ending signalAndWait(testprocess::Running& game, int signal)
{
    const auto signalled = std::chrono::steady_clock::now();
    kill(game.pid(), signal);
    Ending ending{game.finish(hungSeconds), 0.0};
    ending.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
    return ending;
}

// On a live X server the quit is the clean one (and under the sanitizers
// nothing leaks); on a stopped one, which stands for a hung server or a dead
// remote link, the shut-down waits for an answer that never comes.
class QuitOnX : public testing::TestWithParam<bool> {};

TEST_P(QuitOnX, EndsWithStatusZero)
{
#ifdef ORBITRAX_EMULATOR
    GTEST_SKIP() << "a cross-built game has no X libraries of this machine";
#endif
    const bool serverStopped = GetParam();
    testx::XServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    testprocess::Running game(ORBITRAX_BINARY, ORBITRAX_SOURCE_DIR,
                              {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", x.display()}});
    if (!game.awaitOutput("SDL_SYS_JoystickInit\n", startSeconds)) {
        const testprocess::Result result = game.finish(hungSeconds);
        FAIL() << "the game did not start on " << x.display() << ": " << result.exitStatus << ": " << result.err;
    }
    if (serverStopped) {
        x.freeze();
    }
    const Ending ending = signalAndWait(game, SIGTERM);
    EXPECT_EQ(ending.result.signal, 0);
    EXPECT_EQ(ending.result.exitStatus, 0) << ending.result.err;
    EXPECT_LE(ending.seconds, quitBoundSeconds);
    if (!serverStopped) {
        EXPECT_EQ(ending.result.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Display, QuitOnX, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Stopped" : "Answering");
                         });

// Whether a thread of `pid` waits in the kernel at `where`.
bool waitsIn(pid_t pid, const std::string& where)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    bool found = false;
    while (folder && !found) {
        const dirent* entry = readdir(folder);
        if (!entry) break;
        std::ifstream wchan(tasks + "/" + entry->d_name + "/wchan");
        std::string text;
        std::getline(wchan, text);
        found = text == where;
    }
    if (folder) closedir(folder);
    return found;
}

// Limits under which no thread can start, as a parent may set them: a stack
// limit of 1 TiB (each new thread's stack is made that large) or 40,000 KiB
// of address space. Under AddressSanitizer the shadow memory alone passes
// the second, and an instruction-set emulator's own threads need both.
struct ThreadlessLimits {
    const char* name;
    testprocess::ChildSetup setup;
    bool testable;
};

void PrintTo(const ThreadlessLimits& limits, std::ostream* out)
{
    *out << limits.name;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressLimitTestable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool addressLimitTestable = false;
#else
constexpr bool addressLimitTestable = true;
#endif
#else
constexpr bool addressLimitTestable = true;
#endif
#ifdef ORBITRAX_EMULATOR
constexpr bool emulated = true;
#else
constexpr bool emulated = false;
#endif

void limitTo(int resource, rlim_t bytes)
{
    rlimit limit = {};
    getrlimit(resource, &limit);
    limit.rlim_cur = bytes;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < bytes) {
        limit.rlim_max = bytes;
    }
    if (setrlimit(resource, &limit) != 0) {
        _exit(125);
    }
}

const ThreadlessLimits threadlessLimits[] = {
    {"no limits", nullptr, true},
    {"stack of 1 TiB", [] { limitTo(RLIMIT_STACK, rlim_t(1) << 40); }, !emulated},
    {"40000 KiB of address space", [] { limitTo(RLIMIT_AS, rlim_t(40000) * 1024); },
     !emulated && addressLimitTestable},
};

// Where no thread can start, the audio cannot play; the program says so in
// one line and ends with status 1, or, where it still can, plays as ever.
TEST(WithoutThreads, ItPlaysOrSaysWhyInOneLineAndExitsWithOne)
{
    if (emulated) {
        GTEST_SKIP() << "the emulator itself needs threads";
    }
    for (const ThreadlessLimits& limits : threadlessLimits) {
        SCOPED_TRACE(limits.name);
        if (!limits.testable || !limits.setup) {
            continue;
        }
        testprocess::Running game(ORBITRAX_BINARY, ORBITRAX_SOURCE_DIR, {}, limits.setup);
        const bool playing = game.awaitOutput("SDL_SYS_JoystickInit\n", startSeconds);
        if (playing) {
            kill(game.pid(), SIGTERM);
        }
        const testprocess::Result result = game.finish(hungSeconds);
        EXPECT_EQ(result.signal, 0);
        if (playing) {
            EXPECT_EQ(result.exitStatus, 0) << result.err;
            continue;
        }
        EXPECT_EQ(result.exitStatus, 1);
        const std::string said = result.out + result.err;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

// The disk audio driver writes into a FIFO nobody reads: opening it waits
// for a reader in the mixer's set-up, before anything is shown; so too where
// no thread can start.
class QuitWhileWaitingForAudio : public testing::TestWithParam<ThreadlessLimits> {};

TEST_P(QuitWhileWaitingForAudio, EndsTheWaitForTheAudioDevice)
{
    if (!GetParam().testable) {
        GTEST_SKIP() << "the limit cannot be tested in this build";
    }
    const std::string fifo = testvideo::tempDir() + "/audio";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    testprocess::Running game(ORBITRAX_BINARY, ORBITRAX_SOURCE_DIR,
                              {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", fifo}},
                              GetParam().setup);
    // Signalled once it waits there: the kernel names the wait for a FIFO's
    // other end. Where the kernel hides that name, the signal goes after the
    // bound and must end the program all the same.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(startSeconds);
    while (!waitsIn(game.pid(), "wait_for_partner") && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const Ending ending = signalAndWait(game, SIGINT);
    EXPECT_EQ(ending.result.signal, 0);
    EXPECT_EQ(ending.result.exitStatus, 0) << ending.result.err;
    EXPECT_LE(ending.seconds, quitBoundSeconds);
}

std::string limitsName(const testing::TestParamInfo<ThreadlessLimits>& info)
{
    const char* const names[] = {"Unlimited", "HugeStack", "SmallAddressSpace"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Limits, QuitWhileWaitingForAudio, testing::ValuesIn(threadlessLimits),
                         limitsName);

// A picture far larger than any the game shows, as a modder might drop in:
// 4096 x 4096 at 32 bits a pixel (64 MiB) for the shield brick, which thirty
// sprites use. Either the request or the refusal of the sheet ends the
// program, promptly; before, thirty decodings of it ran on for most of a minute.
TEST(QuitWhileStarting, EndsTheLoadingOfAHugePicture)
{
    const std::string dir = testvideo::tempDir() + "/game";
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    ASSERT_EQ(symlink(ORBITRAX_SOURCE_DIR "/sounds", (dir + "/sounds").c_str()), 0);
    const std::string bitmaps = dir + "/bitmaps";
    ASSERT_EQ(mkdir(bitmaps.c_str(), 0700), 0);
    DIR* real = opendir(ORBITRAX_SOURCE_DIR "/bitmaps");
    ASSERT_NE(real, nullptr);
    while (const dirent* entry = readdir(real)) {
        const std::string name = entry->d_name;
        if (name[0] != '.' && name != "shieldelement.bmp") {
            const std::string target = std::string(ORBITRAX_SOURCE_DIR "/bitmaps/") + name;
            ASSERT_EQ(symlink(target.c_str(), (bitmaps + "/" + name).c_str()), 0);
        }
    }
    closedir(real);
    SDL_Surface* huge = SDL_CreateRGBSurface(SDL_SWSURFACE, 4096, 4096, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(huge, nullptr);
    SDL_FillRect(huge, nullptr, 0x00808080);
    ASSERT_EQ(SDL_SaveBMP(huge, (bitmaps + "/shieldelement.bmp").c_str()), 0);
    SDL_FreeSurface(huge);

    testprocess::Running game(ORBITRAX_BINARY, dir, {});
    ASSERT_TRUE(game.awaitOutput("SDL_SYS_JoystickInit\n", startSeconds));
    const Ending ending = signalAndWait(game, SIGTERM);
    EXPECT_EQ(ending.result.signal, 0);
    EXPECT_LE(ending.seconds, quitBoundSeconds);
    const bool quit = ending.result.exitStatus == 0 && ending.result.err.empty();
    const bool refused = ending.result.exitStatus == 1 &&
                         ending.result.err.find("\"bitmaps/shieldelement.bmp\"") != std::string::npos;
    EXPECT_TRUE(quit || refused) << ending.result.exitStatus << ": " << ending.result.err;
}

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
