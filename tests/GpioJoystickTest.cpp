// GpioJoystickTest: the button device poller, fed through a FIFO that stands in for the device.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef ORBITRAX_TEST_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "app/VoSplashScreen.h"
#include "game/Game.h"
#include "platform/EventPump.h"
#include "platform/Media.h"
#include "platform/input/GpioJoystick.h"
#include "support/FakeButtonDevice.h"
#include "support/FakeClock.h"
#include "support/ScriptedRandom.h"
#include "support/TestAssets.h"
#include "support/Video.h"
#include "support/XServer.h"

namespace {

// The device answers every non-blocking read with the current word. A FIFO
// answers the same read() with whatever the test wrote since the last one, and
// is not ready when nothing was written: for a device that has repeated its
// word, a failed read; for one that so far answered only changes, no change.
// So a test writes the word before each update that should see it.
using Bytes = std::vector<Uint8>;

Bytes wordBytes(Uint32 word)
{
    Bytes bytes(sizeof word);
    std::memcpy(bytes.data(), &word, sizeof word);
    return bytes;
}

Uint32 bit(int button)
{
    return Uint32(1) << button;
}

struct ButtonEvent {
    Uint8 type;
    Uint8 which;
    Uint8 button;
    Uint8 state;

    bool operator==(const ButtonEvent& other) const
    {
        return type == other.type && which == other.which && button == other.button
               && state == other.state;
    }
};

void PrintTo(const ButtonEvent& e, std::ostream* os)
{
    *os << (e.type == SDL_JOYBUTTONDOWN ? "down(" : e.type == SDL_JOYBUTTONUP ? "up(" : "type ")
        << int(e.button) << " which " << int(e.which) << " state " << int(e.state) << ")";
}

using Events = std::vector<ButtonEvent>;

ButtonEvent down(int button)
{
    return {SDL_JOYBUTTONDOWN, 0, Uint8(button), SDL_PRESSED};
}

ButtonEvent up(int button)
{
    return {SDL_JOYBUTTONUP, 0, Uint8(button), SDL_RELEASED};
}

Events everyButton(ButtonEvent (*make)(int))
{
    Events events;
    for (int button = 0; button < GpioJoystick::buttonCount; ++button) {
        events.push_back(make(button));
    }
    return events;
}

// Empties the queue without reading the device again.
Events takeEvents()
{
    Events events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        events.push_back({event.type, event.jbutton.which, event.jbutton.button,
                          event.jbutton.state});
    }
    return events;
}

class GpioJoystickTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(testvideo::openScreen(), nullptr);
        device = std::make_unique<FakeButtonDevice>();
    }

    void TearDown() override
    {
        device.reset();
        testvideo::closeScreen();
    }

    void give(const Bytes& bytes) { device->give(bytes); }

    void give(Uint32 word) { give(wordBytes(word)); }

    std::unique_ptr<FakeButtonDevice> device;
};

// One update: what the device gives (nothing: the read fails) and the events
// that must come of it.
struct Step {
    Bytes given;
    Events expected;
};

struct UpdateCase {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const UpdateCase& c, std::ostream* os)
{
    *os << c.name;
}

class GpioJoystickUpdateTest : public GpioJoystickTest,
                               public testing::WithParamInterface<UpdateCase> {};

TEST_P(GpioJoystickUpdateTest, ReportsEachChangedButtonOnce)
{
    GpioJoystick::open();
    const std::vector<Step>& steps = GetParam().steps;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("update " + std::to_string(i + 1));
        give(steps[i].given);
        GpioJoystick::update();
        EXPECT_EQ(takeEvents(), steps[i].expected);
    }
}

const Bytes failedRead = {};

INSTANTIATE_TEST_SUITE_P(
    Words, GpioJoystickUpdateTest,
    testing::Values(
        UpdateCase{"HeldAtOpenIsPressedAtFirstUpdate", {{wordBytes(bit(4)), {down(4)}}}},
        UpdateCase{"TwoNewButtonsLowestFirst",
                   {{wordBytes(bit(10) | bit(3)), {down(3), down(10)}}}},
        UpdateCase{"SameWordTwiceReportsNothingNew",
                   {{wordBytes(bit(7)), {down(7)}}, {wordBytes(bit(7)), {}}}},
        UpdateCase{"ReleaseOfOneOfTwo",
                   {{wordBytes(bit(1) | bit(5)), {down(1), down(5)}},
                    {wordBytes(bit(5)), {up(1)}}}},
        UpdateCase{"AllNineteenButtons",
                   {{wordBytes(0x7FFFFu), everyButton(down)},
                    {wordBytes(0), everyButton(up)}}},
        UpdateCase{"UnusedBitsNeverReport",
                   {{wordBytes(0xFFF80000u), {}},
                    {wordBytes(0xFFF80000u | bit(18)), {down(18)}},
                    {wordBytes(bit(18)), {}},
                    {wordBytes(0xFFF80000u), {up(18)}}}},
        UpdateCase{"FailedReadReleasesAllThenGoodReadPressesAgain",
                   {{wordBytes(bit(10) | bit(12)), {down(10), down(12)}},
                    {wordBytes(bit(10) | bit(12)), {}},
                    {failedRead, {up(10), up(12)}},
                    {wordBytes(bit(10) | bit(12)), {down(10), down(12)}}}},
        // A device that answers only when the word changes and is not ready
        // otherwise: held buttons stay held between its answers.
        UpdateCase{"DeviceAnsweringOnlyChangesKeepsButtonsHeld",
                   {{wordBytes(bit(10) | bit(12)), {down(10), down(12)}},
                    {failedRead, {}},
                    {failedRead, {}},
                    {wordBytes(bit(12)), {up(10)}},
                    {failedRead, {}},
                    {wordBytes(0), {up(12)}}}},
        // A press and its release between two of its answers give the same
        // word twice in a row; a device known to answer only changes must not
        // be taken for one that repeats its word, or every held button would
        // be let go at the next quiet read.
        UpdateCase{"DeviceAnsweringOnlyChangesMaySendTheSameWordTwice",
                   {{wordBytes(0), {}},
                    {failedRead, {}},
                    {wordBytes(0), {}},
                    {wordBytes(bit(11)), {down(11)}},
                    {failedRead, {}},
                    {failedRead, {}},
                    {wordBytes(0), {up(11)}}}},
        // The device sends the low-order byte first; two bytes of 0x0408
        // hold buttons 3 and 10, and the missing high bytes release 18.
        UpdateCase{"ShortReadFillsLowBytesOnly",
                   {{wordBytes(bit(3) | bit(18)), {down(3), down(18)}},
                    {{0x08, 0x04}, {down(10), up(18)}}}}),
    [](const testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

TEST_F(GpioJoystickTest, FullQueueDelaysButtonEventsInsteadOfLosingThem)
{
    GpioJoystick::open();
    SDL_Event filler = {};
    filler.type = SDL_USEREVENT;
    int queued = 0;
    while (SDL_PushEvent(&filler) == 0) {
        ASSERT_LT(++queued, 10000) << "the queue never filled";
    }

    give(bit(3) | bit(10));
    GpioJoystick::update();
    SDL_Event taken;
    ASSERT_EQ(SDL_PollEvent(&taken), 1);
    ASSERT_EQ(taken.type, SDL_USEREVENT);

    // Room for one: button 3 gets in, button 10 must wait for the next update.
    give(bit(3) | bit(10));
    GpioJoystick::update();
    Events buttons;
    for (const ButtonEvent& e : takeEvents()) {
        if (e.type != SDL_USEREVENT) {
            buttons.push_back(e);
        }
    }
    EXPECT_EQ(buttons, Events{down(3)});

    give(bit(3) | bit(10));
    GpioJoystick::update();
    EXPECT_EQ(takeEvents(), Events{down(10)});
}

// Every line of a failing board toggling at every read, and no loop taking
// events: the button events that wait stay a small part of the queue, so the
// media layer always has room for its own.
TEST_F(GpioJoystickTest, AWordChangingOnEveryLineAtEveryReadNeverFillsTheQueue)
{
    GpioJoystick::open();
    constexpr Uint32 everyLine = (Uint32(1) << GpioJoystick::buttonCount) - 1;
    for (int read = 0; read < 40; ++read) {
        give(read % 2 == 0 ? everyLine : 0);
        GpioJoystick::update();
    }
    SDL_Event waiting[128];
    const int queued = SDL_PeepEvents(waiting, 128, SDL_PEEKEVENT, SDL_ALLEVENTS);
    EXPECT_GE(queued, GpioJoystick::buttonCount);
    EXPECT_LT(queued, 2 * GpioJoystick::buttonCount);
    SDL_Event key = {};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_EQ(SDL_PushEvent(&key), 0);
    // What waits is the first read's presses, every line's in turn.
    for (int i = 0; i < queued; ++i) {
        EXPECT_EQ(waiting[i].type, SDL_JOYBUTTONDOWN);
        EXPECT_EQ(waiting[i].jbutton.button, i);
    }
}

TEST_F(GpioJoystickTest, JoystickEventsSwitchedOffAreTakenButNotReported)
{
    GpioJoystick::open();
    SDL_JoystickEventState(SDL_IGNORE);
    give(bit(2));
    GpioJoystick::update();
    EXPECT_EQ(takeEvents(), Events{});

    SDL_JoystickEventState(SDL_ENABLE);
    give(bit(2));
    GpioJoystick::update();
    EXPECT_EQ(takeEvents(), Events{});
    give(0);
    GpioJoystick::update();
    EXPECT_EQ(takeEvents(), Events{up(2)});
}

struct OpenCase {
    const char* name;
    // The path to open, given the working FIFO and the test's folder.
    std::string (*path)(const std::string& fifo, const std::string& dir);
    const char* output;
    bool reads;
};

void PrintTo(const OpenCase& c, std::ostream* os)
{
    *os << c.name;
}

class GpioJoystickOpenTest : public GpioJoystickTest,
                             public testing::WithParamInterface<OpenCase> {};

TEST_P(GpioJoystickOpenTest, ReportsTheOpenAndReadsOnlyAnOpenedDevice)
{
    // A device that worked before, with a button down, so a failed open that
    // kept the old device or its state would show in the events.
    GpioJoystick::open();
    give(bit(4));
    GpioJoystick::update();
    ASSERT_EQ(takeEvents(), Events{down(4)});

    const std::string path = GetParam().path(device->path, testvideo::tempDir());
    gpioDevicePath = path.c_str();
    testing::internal::CaptureStdout();
    GpioJoystick::open();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), GetParam().output);

    for (int update = 0; update < 3; ++update) {
        give(bit(4) | bit(6));
        GpioJoystick::update();
        const Events expected =
            GetParam().reads && update == 0 ? Events{down(4), down(6)} : Events{};
        EXPECT_EQ(takeEvents(), expected) << "update " << update + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, GpioJoystickOpenTest,
    testing::Values(
        OpenCase{"Present", [](const std::string& fifo, const std::string&) { return fifo; },
                 "SDL_SYS_JoystickInit\n", true},
        OpenCase{"Missing",
                 [](const std::string&, const std::string& dir) { return dir + "/absent"; },
                 "SDL_SYS_JoystickInit\nGPIO OPEN FAIL\n", false},
        OpenCase{"NotOpenable", [](const std::string&, const std::string& dir) { return dir; },
                 "SDL_SYS_JoystickInit\nGPIO OPEN FAIL\n", false}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST_F(GpioJoystickTest, EventPollTakesThePressItRead)
{
    GpioJoystick::open();
    SDL_Event event;
    give(bit(7));
    ASSERT_TRUE(EventPump::poll(&event));
    EXPECT_EQ(event.type, SDL_JOYBUTTONDOWN);
    EXPECT_EQ(event.jbutton.button, 7);
    // The same word again: the device repeats its word at every read.
    give(bit(7));
    EXPECT_FALSE(EventPump::poll(&event));
    // Nothing written: the read fails and the button counts as released.
    ASSERT_TRUE(EventPump::poll(&event));
    EXPECT_EQ(event.type, SDL_JOYBUTTONUP);
    EXPECT_EQ(event.jbutton.button, 7);
    EXPECT_FALSE(EventPump::poll(&event));
}

struct ScreenCase {
    const char* name;
    Uint32 word;
    // The word is on the device from the pause after this frame on.
    unsigned fromFrame;
    unsigned expectedFrames;
};

void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.name;
}

class GpioJoystickScreenTest : public GpioJoystickTest,
                               public testing::WithParamInterface<ScreenCase> {};

TEST_P(GpioJoystickScreenTest, AnyButtonPressEndsAPictureScreen)
{
    const std::string picture = testvideo::writeSolidBmp("splash.bmp", 320, 240, 0, 0, 255);
    VoSplashScreen screen(picture.c_str());
    GpioJoystick::open();
    FakeClock clock;
    const ScreenCase& c = GetParam();
    FakeClock::onDelay = [this, &c](Uint32) {
        if (FakeClock::delayCalls >= c.fromFrame) {
            give(c.word);
        }
    };
    constexpr Uint32 timeoutSeconds = 1;
    screen.run(timeoutSeconds);
    EXPECT_EQ(FakeClock::delayCalls, c.expectedFrames);
}

// A 1 s time-out at 10 ms a frame ends the screen in its 101st frame; a press
// on the device after frame N ends it in frame N + 1.
INSTANTIATE_TEST_SUITE_P(
    Buttons, GpioJoystickScreenTest,
    testing::Values(ScreenCase{"Button0", bit(0), 3, 4},
                    ScreenCase{"Button18", bit(18), 40, 41},
                    ScreenCase{"UnusedBitsOnly", 0xFFF80000u, 3, 101}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The fault as it happens: a board whose every line toggles at every read,
// while Esc and the window's close request come from the window system
// through the media layer's own reading of it (not pushed between frames).

#ifdef ORBITRAX_TEST_X11
// Sends Esc, then the window manager's close request, to the game's window,
// as the X server would deliver them.
void sendEscapeAndClose(const std::string& displayName)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_EQ(SDL_GetWMInfo(&info), 1);
    Display* x = XOpenDisplay(displayName.c_str());
    ASSERT_NE(x, nullptr);
    XEvent key = {};
    key.xkey.type = KeyPress;
    key.xkey.display = x;
    key.xkey.window = info.info.x11.wmwindow;
    key.xkey.root = DefaultRootWindow(x);
    key.xkey.keycode = XKeysymToKeycode(x, XK_Escape);
    key.xkey.same_screen = True;
    XSendEvent(x, info.info.x11.wmwindow, False, 0, &key);
    key.xkey.type = KeyRelease;
    XSendEvent(x, info.info.x11.wmwindow, False, 0, &key);
    XEvent close = {};
    close.xclient.type = ClientMessage;
    close.xclient.window = info.info.x11.wmwindow;
    close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
    XSendEvent(x, info.info.x11.wmwindow, False, 0, &close);
    XSync(x, False);
    XCloseDisplay(x);
}
#endif

TEST(NoisyButtonDevice, NeverCrowdsOutTheKeyboardOrTheCloseRequest)
{
#ifndef ORBITRAX_TEST_X11
    GTEST_SKIP() << "built without the X client library";
#else
    if (testvideo::onSdl2()) {
        GTEST_SKIP() << "SDL2 under the SDL 1.2 API does not act on the key events this test "
                        "sends, and its queue is not SDL 1.2's 128 events";
    }
    testx::XServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    GTEST_FLAG_SET(death_test_style, "fast");
    // Sent at frame `sentAt`; Esc must end the level within `boundFrames`,
    // and the close request, queued behind it, end the program.
    constexpr int sentAt = 30;
    constexpr int boundFrames = 3 * GpioJoystick::buttonCount;
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("DISPLAY", server.display().c_str(), 1);
            FakeClock clock(1000);
            ScriptedRandom random;
            ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
            ASSERT_TRUE(Media::openMixer());
            testassets::Folder assets;
            Game game;
            game.buildFleet(0);
            game.buildMothership();
            game.lives = 4;
            FakeButtonDevice device;
            testing::internal::CaptureStdout();
            GpioJoystick::open();
            testing::internal::GetCapturedStdout();
            // Every line but the pause's (8) and the give-up's (9), which
            // would pause or end the level themselves.
            const Uint32 everyLine = (Uint32(1) << GpioJoystick::buttonCount) - 1;
            device.startBouncing(everyLine & ~(Uint32(3) << 8), 0);
            int frame = 0;
            FakeClock::onDelay = [&](Uint32) {
                ++frame;
                if (frame == sentAt) {
                    sendEscapeAndClose(server.display());
                } else if (frame > sentAt + boundFrames) {
                    std::fprintf(stderr, "Esc lost: still playing at frame %d\n", frame);
                    std::_Exit(2);
                }
            };
            game.runLevel(0);
            if (!game.quit) {
                std::_Exit(3);
            }
            for (int poll = 0; poll < boundFrames; ++poll) {
                SDL_Event event;
                EventPump::poll(&event);
            }
            std::fprintf(stderr, "the close request was lost\n");
            std::_Exit(4);
        },
        testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
