// FakeGamepad: a pseudo-terminal that SDL's Linux joystick driver reads as joystick 0.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include <string>

// SDL 1.2.15 takes the device named by SDL_JOYSTICK_DEVICE when it is a
// character device, and a pseudo-terminal in raw mode is one: whatever the
// test writes to the other end arrives as the joystick driver's events
// (struct js_event). The driver's size queries fail on it, so the pad has
// 2 buttons (A and B), 2 axes (the stick) and, as SDL_LINUX_JOYSTICK asks,
// 1 hat (the d-pad), fed as two more axes. Build it before the joystick
// subsystem starts.
class FakeGamepad {
public:
    FakeGamepad();
    ~FakeGamepad();

    FakeGamepad(const FakeGamepad&) = delete;
    FakeGamepad& operator=(const FakeGamepad&) = delete;

    // Whether the media layer reads a joystick from a named device, as
    // SDL 1.2.15 does; the SDL 1.2 API on SDL2 does not.
    static bool supported();

    void button(int number, bool pressed);
    void stickX(Sint16 value);
    // -1, 0 or +1 across; the d-pad's vertical axis stays centred.
    void dpadX(int direction);

    std::string path;

private:
    void send(Uint8 type, Uint8 number, Sint16 value);
    int controller = -1;
    int device = -1;
};
