// Gamepad: a desktop gamepad as joystick 0, read as held state once per frame.
#pragma once

#include <SDL.h>

// What a gamepad holds at one moment, in the game's terms.
struct GamepadControls {
    int direction = 0;  // -1 left, 0 neither, +1 right
    bool fire = false;
    bool leave = false;  // leave the level
};

// A desktop gamepad is SDL's joystick 0. Its d-pad and stick are read as state
// rather than events, so their motion events stay off and cannot fill the
// event queue. Its buttons are read as state too; their events still end the
// picture screens. While the handheld's button device is open, joystick 0 is
// left to it and no gamepad is read.
//
// Button numbers as SDL reports the common pads on Linux: 0 A, 1 B, 2 X,
// 3 Y, 4 and 5 the shoulder buttons, 6 Back or Select, 7 Start, 8 Guide.
class Gamepad {
public:
    // Stick positions nearer the middle than this (of 32767) count as centred.
    static constexpr Sint16 deadZone = 12000;
    static constexpr int firstFireButton = 0;  // A, B, X and Y fire
    static constexpr int lastFireButton = 3;
    static constexpr int backButton = 6;  // Back and Start leave the level
    static constexpr int startButton = 7;

    // Opens joystick 0 and reads it from then on if it is a gamepad (buttons
    // and a d-pad or a stick) and the button device is not open. Call after
    // GpioJoystick::open().
    static void open();
    // Whether a gamepad is being read.
    static bool active();
    // The controls held now; nothing held while no gamepad is read.
    static GamepadControls read();
    static void close();

    // The controls that a d-pad position, a stick's x position and a word of
    // buttons (bit n for button n) hold.
    static GamepadControls controlsOf(Uint8 hat, Sint16 stickX, Uint32 buttons);

private:
    static SDL_Joystick* joystick;
    static bool reading;
};
