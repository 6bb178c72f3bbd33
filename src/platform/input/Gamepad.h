// Gamepad: a desktop gamepad as joystick 0, read as held state once per frame.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

// A gamepad's state at one moment, before the controls table gives it meaning.
struct PadReading {
    int direction = 0;  // -1 left, 0 neither, +1 right, from the d-pad or the stick
    Uint32 buttons = 0;  // bit n for button n
};

// A desktop gamepad is SDL's joystick 0. Its d-pad and stick are read as state
// rather than events, so their motion events stay off and cannot fill the
// event queue. Its buttons are read as state too; their events still end the
// picture screens. While the handheld's button device is open, joystick 0 is
// left to it and no gamepad is read.
//
// Button numbers as SDL reports the common pads on Linux: 0 A, 1 B, 2 X,
// 3 Y, 4 and 5 the shoulder buttons, 6 Back or Select, 7 Start, 8 Guide.
// What they mean is the controls table's (Controls).
class Gamepad {
public:
    // Stick positions nearer the middle than this (of 32767) count as centred.
    static constexpr Sint16 deadZone = 12000;

    // Opens joystick 0 and reads it from then on if it is a gamepad (buttons
    // and a d-pad or a stick) and the button device is not open. Call after
    // GpioJoystick::open().
    static void open();
    // Whether a gamepad is being read.
    static bool active();
    // The pad's state now; nothing held while no gamepad is read.
    static PadReading read();
    static void close();

    // The direction that a d-pad position and a stick's x position hold
    // together: none when they disagree.
    static int directionOf(Uint8 hat, Sint16 stickX);

private:
    static SDL_Joystick* joystick;
    static bool reading;
};
