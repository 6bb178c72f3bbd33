// ButtonFuzz: any sequence of device answers read as button words; every press and release is reported once, in turn.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzMedia.h"
#include "platform/EventPump.h"
#include "platform/input/GpioJoystick.h"

namespace {

// A FIFO stands in for the device: it gives what was written since the last
// read, and is not ready when nothing was.
struct Device {
    std::string path;
    int writer = -1;
};

Device& device()
{
    static Device fifo = [] {
        Device made;
        made.path = std::string(fuzzmedia::scratchDir()) + "/GPIO";
        if (mkfifo(made.path.c_str(), 0600) != 0) {
            std::abort();
        }
        made.writer = ::open(made.path.c_str(), O_RDWR | O_NONBLOCK);
        if (made.writer < 0) {
            std::abort();
        }
        gpioDevicePath = made.path.c_str();
        // Every opening prints a line; thousands a second are of no use.
        if (!std::freopen("/dev/null", "w", stdout)) {
            std::abort();
        }
        return made;
    }();
    return fifo;
}

bool pressed[GpioJoystick::buttonCount];

// Takes one event and checks it against what was reported before.
void check(const SDL_Event& event)
{
    if (event.type != SDL_JOYBUTTONDOWN && event.type != SDL_JOYBUTTONUP) {
        return;
    }
    const int button = event.jbutton.button;
    const bool down = event.type == SDL_JOYBUTTONDOWN;
    if (event.jbutton.which != 0 || button >= GpioJoystick::buttonCount || pressed[button] == down ||
        event.jbutton.state != (down ? SDL_PRESSED : SDL_RELEASED)) {
        std::abort();
    }
    pressed[button] = down;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzmedia::start(false);
    Device& fifo = device();
    GpioJoystick::open();
    for (bool& button : pressed) {
        button = false;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    // Each step: a byte saying how many bytes the device answers (0: not
    // ready) and how the program looks at the queue, then those bytes.
    size_t at = 0;
    while (at < size) {
        const uint8_t step = data[at++];
        const size_t count = step & 7u;
        if (count > 0 && at + count <= size) {
            if (write(fifo.writer, data + at, count) != ssize_t(count)) {
                std::abort();
            }
            at += count;
        }
        if ((step & 0x18u) == 0x18u) {
            EventPump::discardPending();
            // The dropped events are not known, so the device and the model
            // start afresh.
            for (bool& button : pressed) {
                button = false;
            }
            GpioJoystick::close();
            char drain[64];
            while (read(fifo.writer, drain, sizeof drain) > 0) {
            }
            GpioJoystick::open();
        } else if (EventPump::poll(&event)) {
            check(event);
        }
    }
    while (SDL_PollEvent(&event)) {
        check(event);
    }
    GpioJoystick::close();
    char drain[64];
    while (read(fifo.writer, drain, sizeof drain) > 0) {
    }
    return 0;
}
