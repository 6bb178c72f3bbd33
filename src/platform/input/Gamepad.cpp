// Gamepad: reads joystick 0's d-pad, left stick and buttons.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/input/Gamepad.h"

#include "platform/input/GpioJoystick.h"

SDL_Joystick* Gamepad::joystick = nullptr;
bool Gamepad::reading = false;

namespace {

constexpr int stickXAxis = 0;
constexpr int maxButtons = 32;  // bits of the button word

}  // namespace

void Gamepad::open()
{
    close();
    // Opened in any case, as the handheld's joystick 0 always was.
    joystick = SDL_NumJoysticks() > 0 ? SDL_JoystickOpen(0) : nullptr;
    reading = joystick && !GpioJoystick::isOpen() && SDL_JoystickNumButtons(joystick) > 0 &&
              (SDL_JoystickNumHats(joystick) > 0 || SDL_JoystickNumAxes(joystick) > stickXAxis);
}

bool Gamepad::active()
{
    return reading;
}

PadReading Gamepad::read()
{
    // A joystick closed by SDL_Quit is no longer read.
    if (!reading || !SDL_JoystickOpened(0)) {
        return {};
    }
    // The media layer reads the device only while joystick events are on;
    // reading here keeps the state fresh whatever they are.
    SDL_JoystickUpdate();
    const Uint8 hat = SDL_JoystickNumHats(joystick) > 0 ? SDL_JoystickGetHat(joystick, 0)
                                                         : SDL_HAT_CENTERED;
    const Sint16 stickX = SDL_JoystickNumAxes(joystick) > stickXAxis
                              ? SDL_JoystickGetAxis(joystick, stickXAxis)
                              : 0;
    Uint32 buttons = 0;
    const int buttonCount = SDL_JoystickNumButtons(joystick);
    for (int button = 0; button < buttonCount && button < maxButtons; ++button) {
        if (SDL_JoystickGetButton(joystick, button)) {
            buttons |= Uint32(1) << button;
        }
    }
    PadReading state;
    state.direction = directionOf(hat, stickX);
    state.buttons = buttons;
    return state;
}

void Gamepad::close()
{
    // SDL_Quit closes the joystick itself; closing it after that would free it twice.
    if (joystick && SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
        SDL_JoystickClose(joystick);
    }
    joystick = nullptr;
    reading = false;
}

int Gamepad::directionOf(Uint8 hat, Sint16 stickX)
{
    const bool left = (hat & SDL_HAT_LEFT) != 0 || stickX < -deadZone;
    const bool right = (hat & SDL_HAT_RIGHT) != 0 || stickX > deadZone;
    if (left == right) {
        return 0;
    }
    return left ? -1 : 1;
}
