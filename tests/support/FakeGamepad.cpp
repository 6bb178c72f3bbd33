// FakeGamepad: writes joystick driver events into a pseudo-terminal that SDL reads as a gamepad.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "support/FakeGamepad.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/joystick.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

constexpr int stickAxes = 2;  // the d-pad's two axes follow the stick's
constexpr Sint16 dpadFull = 32767;

}  // namespace

FakeGamepad::FakeGamepad()
{
    controller = posix_openpt(O_RDWR | O_NOCTTY);
    if (controller < 0 || grantpt(controller) != 0 || unlockpt(controller) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return;
    }
    path = ptsname(controller);
    // This end stays open so the device never hangs up; raw mode passes
    // the events' bytes through untouched.
    device = open(path.c_str(), O_RDWR | O_NOCTTY);
    termios mode{};
    tcgetattr(device, &mode);
    cfmakeraw(&mode);
    tcsetattr(device, TCSANOW, &mode);
    setenv("SDL_JOYSTICK_DEVICE", path.c_str(), 1);
    const std::string layout = "'" + path + "' 2 1 0";  // axes, hats, balls
    setenv("SDL_LINUX_JOYSTICK", layout.c_str(), 1);
}

FakeGamepad::~FakeGamepad()
{
    unsetenv("SDL_JOYSTICK_DEVICE");
    unsetenv("SDL_LINUX_JOYSTICK");
    if (device >= 0) close(device);
    if (controller >= 0) close(controller);
}

bool FakeGamepad::supported()
{
    const SDL_version* linked = SDL_Linked_Version();
    return linked->major == 1 && linked->minor == 2 && linked->patch <= 15;
}

void FakeGamepad::button(int number, bool pressed)
{
    send(JS_EVENT_BUTTON, static_cast<Uint8>(number), pressed ? 1 : 0);
}

void FakeGamepad::stickX(Sint16 value)
{
    send(JS_EVENT_AXIS, 0, value);
}

void FakeGamepad::dpadX(int direction)
{
    send(JS_EVENT_AXIS, stickAxes, static_cast<Sint16>(direction * dpadFull));
}

void FakeGamepad::send(Uint8 type, Uint8 number, Sint16 value)
{
    js_event event{};
    event.type = type;
    event.number = number;
    event.value = value;
    int before = 0;
    ioctl(device, FIONREAD, &before);
    ASSERT_EQ(write(controller, &event, sizeof event), static_cast<ssize_t>(sizeof event));
    // The kernel hands the bytes to the terminal's reading end on a worker
    // of its own: wait until they are there, so the driver's next read
    // takes the whole event. The driver reads only on this thread, so
    // nothing takes them meanwhile.
    // A deadline on the clock, not a count of tries, so a slow or emulated
    // machine waits as long as a fast one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int now = before;
    while (now < before + int(sizeof event) && std::chrono::steady_clock::now() < deadline) {
        sched_yield();
        ioctl(device, FIONREAD, &now);
    }
    ASSERT_GE(now, before + int(sizeof event)) << "the event never reached the device";
}
