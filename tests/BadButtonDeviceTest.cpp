// BadButtonDeviceTest: a button device missing, failing, noisy or blocking never stops play.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "app/VoSplashScreen.h"
#include "game/Game.h"
#include "platform/input/GpioJoystick.h"
#include "support/FakeButtonDevice.h"
#include "support/FakeClock.h"
#include "support/GameFixture.h"
#include "support/QuittingPlayer.h"
#include "support/Video.h"
#include "support/Watchdog.h"

namespace {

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

}  // namespace
