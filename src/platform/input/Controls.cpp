// Controls: the controls table, and the questions the feeders of the controls record ask of it.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/input/Controls.h"

#include "platform/input/Gamepad.h"
#include "platform/input/GpioJoystick.h"

const Controls::Binding Controls::bindings[] = {
    {InputKind::key, SDLK_LEFT, SDLK_LEFT, Control::left},
    {InputKind::key, SDLK_RIGHT, SDLK_RIGHT, Control::right},
    {InputKind::key, SDLK_SPACE, SDLK_SPACE, Control::fire},
    {InputKind::key, SDLK_ESCAPE, SDLK_ESCAPE, Control::giveUp},
    {InputKind::key, SDLK_q, SDLK_q, Control::giveUp},
    {InputKind::key, SDLK_e, SDLK_e, Control::extraLife},
    {InputKind::key, SDLK_p, SDLK_p, Control::pause},
    {InputKind::key, SDLK_PAUSE, SDLK_PAUSE, Control::pause},
    {InputKind::key, SDLK_m, SDLK_m, Control::mute},
    // The handheld's buttons: 1-3 steer left, 5-7 right, 8 pauses, 9 gives
    // up, 10-15 fire. The browser's pad and touch controls press 16 for
    // every button that only ends a picture screen.
    {InputKind::deviceButton, 1, 3, Control::left},
    {InputKind::deviceButton, 5, 7, Control::right},
    {InputKind::deviceButton, 10, 15, Control::fire},
    {InputKind::deviceButton, 8, 8, Control::pause},
    {InputKind::deviceButton, 9, 9, Control::giveUp},
    {InputKind::deviceButton, 16, 16, Control::any},
    // A desktop gamepad: A, B, X and Y fire, Back gives up, Start pauses.
    {InputKind::padDirection, -1, -1, Control::left},
    {InputKind::padDirection, 1, 1, Control::right},
    {InputKind::padButton, 0, 3, Control::fire},
    {InputKind::padButton, 6, 6, Control::giveUp},
    {InputKind::padButton, 7, 7, Control::pause},
    {InputKind::window, windowLost, windowLost, Control::away},
#ifdef __EMSCRIPTEN__
    // A page's player reaches for Enter or the picture to go on; neither pauses.
    {InputKind::key, SDLK_RETURN, SDLK_RETURN, Control::resume},
    {InputKind::mouseButton, SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, Control::resume},
#endif
};

const int Controls::bindingCount = sizeof bindings / sizeof bindings[0];

namespace {

// The most gamepad buttons read: the bits of the button word.
constexpr int padButtonBits = 32;

// An input the table has nothing for holds nothing.
constexpr ControlSet meaningful = ~controlBit(Control::none);

}  // namespace

Control Controls::of(InputKind kind, int number)
{
    for (const Binding& binding : bindings) {
        if (binding.kind == kind && number >= binding.first && number <= binding.last) {
            return binding.control;
        }
    }
    return Control::none;
}

Control Controls::meaning(const SDL_Event& event, bool& pressed)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        pressed = event.type == SDL_KEYDOWN;
        return of(InputKind::key, event.key.keysym.sym);
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        pressed = event.type == SDL_JOYBUTTONDOWN;
        // A gamepad's buttons are read as state (pad()).
        if (Gamepad::active()) {
            return Control::none;
        }
        return of(InputKind::deviceButton, event.jbutton.button);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        pressed = event.type == SDL_MOUSEBUTTONDOWN;
        return of(InputKind::mouseButton, event.button.button);
    case SDL_ACTIVEEVENT:
        // The mouse leaving the window is no reason to look away.
        pressed = event.active.gain == 0;
        if ((event.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)) == 0) {
            return Control::none;
        }
        return of(InputKind::window, windowLost);
    default:
        pressed = false;
        return Control::none;
    }
}

ControlSet Controls::heldKeysAndButtons()
{
    ControlSet held = 0;
    // Releases during the title picture went with that picture's events, so
    // what is held comes from the keyboard's and the buttons' own state.
    const Uint8* keys = SDL_GetKeyState(nullptr);
    for (const Binding& binding : bindings) {
        if (binding.kind != InputKind::key) {
            continue;
        }
        for (int key = binding.first; key <= binding.last; ++key) {
            if (keys[key]) {
                held |= controlBit(binding.control);
            }
        }
    }
    const Uint32 buttons = GpioJoystick::heldButtons();
    for (int button = 0; button < GpioJoystick::buttonCount; ++button) {
        if (buttons & (Uint32(1) << button)) {
            held |= controlBit(of(InputKind::deviceButton, button));
        }
    }
    return held & meaningful;
}

ControlSet Controls::pad()
{
    const PadReading reading = Gamepad::read();
    return padControls(reading.direction, reading.buttons);
}

ControlSet Controls::padControls(int direction, Uint32 buttons)
{
    ControlSet held = 0;
    if (direction != 0) {
        held |= controlBit(of(InputKind::padDirection, direction));
    }
    for (int button = 0; button < padButtonBits; ++button) {
        if ((buttons & (Uint32(1) << button)) != 0) {
            held |= controlBit(of(InputKind::padButton, button));
        }
    }
    return held & meaningful;
}
