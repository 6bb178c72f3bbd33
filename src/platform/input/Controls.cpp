// Controls: the controls table, and the questions the level loop and the browser page ask of it.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/input/Controls.h"

#include <string>

#include "platform/input/Gamepad.h"
#include "platform/input/GpioJoystick.h"

namespace {

// One line of the table: inputs `first` to `last` of one kind mean `control`.
struct ControlBinding {
    InputKind kind;
    int first;
    int last;
    Control control;
};

constexpr ControlBinding bindings[] = {
    {InputKind::key, SDLK_LEFT, SDLK_LEFT, Control::left},
    {InputKind::key, SDLK_RIGHT, SDLK_RIGHT, Control::right},
    {InputKind::key, SDLK_SPACE, SDLK_SPACE, Control::fire},
    {InputKind::key, SDLK_ESCAPE, SDLK_ESCAPE, Control::giveUp},
    {InputKind::key, SDLK_q, SDLK_q, Control::giveUp},
    {InputKind::key, SDLK_e, SDLK_e, Control::extraLife},
    // The handheld's buttons: 1-3 steer left, 5-7 right, 9 gives up, 10-15
    // fire. The browser's pad and touch controls press 16 for every button
    // that only ends a picture screen.
    {InputKind::deviceButton, 1, 3, Control::left},
    {InputKind::deviceButton, 5, 7, Control::right},
    {InputKind::deviceButton, 10, 15, Control::fire},
    {InputKind::deviceButton, 9, 9, Control::giveUp},
    {InputKind::deviceButton, 16, 16, Control::any},
    // A desktop gamepad: A, B, X and Y fire, Back and Start give up.
    {InputKind::padDirection, -1, -1, Control::left},
    {InputKind::padDirection, 1, 1, Control::right},
    {InputKind::padButton, 0, 3, Control::fire},
    {InputKind::padButton, 6, 7, Control::giveUp},
};

// The most gamepad buttons read: the bits of the button word.
constexpr int padButtonBits = 32;

// Keys and device buttons held at level start count only for these.
void hold(HeldControls& held, Control control)
{
    held.left = held.left || control == Control::left;
    held.right = held.right || control == Control::right;
    held.fire = held.fire || control == Control::fire;
}

}  // namespace

Control Controls::of(InputKind kind, int number)
{
    for (const ControlBinding& binding : bindings) {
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
    default:
        pressed = false;
        return Control::none;
    }
}

HeldControls Controls::held()
{
    HeldControls held;
    // Releases during the title picture went with that picture's events, so
    // what is held comes from the keyboard's and the buttons' own state.
    const Uint8* keys = SDL_GetKeyState(nullptr);
    for (const ControlBinding& binding : bindings) {
        if (binding.kind != InputKind::key) {
            continue;
        }
        for (int key = binding.first; key <= binding.last; ++key) {
            if (keys[key]) {
                hold(held, binding.control);
            }
        }
    }
    const Uint32 buttons = GpioJoystick::heldButtons();
    for (int button = 0; button < GpioJoystick::buttonCount; ++button) {
        if (buttons & (Uint32(1) << button)) {
            hold(held, of(InputKind::deviceButton, button));
        }
    }
    held.pad = pad();
    held.fire = held.fire || held.pad.fire;
    held.left = held.left || held.pad.direction < 0;
    held.right = held.right || held.pad.direction > 0;
    return held;
}

PadControls Controls::pad()
{
    const PadReading reading = Gamepad::read();
    return padControls(reading.direction, reading.buttons);
}

PadControls Controls::padControls(int direction, Uint32 buttons)
{
    PadControls controls;
    const Control steering = of(InputKind::padDirection, direction);
    controls.direction = steering == Control::left ? -1 : steering == Control::right ? 1 : 0;
    for (int button = 0; button < padButtonBits; ++button) {
        if ((buttons & (Uint32(1) << button)) == 0) {
            continue;
        }
        const Control control = of(InputKind::padButton, button);
        controls.fire = controls.fire || control == Control::fire;
        controls.giveUp = controls.giveUp || control == Control::giveUp;
    }
    return controls;
}

const char* orbitraxControlsJson()
{
    static const std::string json = [] {
        const struct {
            const char* name;
            Control control;
        } named[] = {{"left", Control::left},     {"right", Control::right},
                     {"fire", Control::fire},     {"giveUp", Control::giveUp},
                     {"extraLife", Control::extraLife}, {"any", Control::any}};
        std::string text = "{";
        for (const auto& entry : named) {
            if (text.size() > 1) {
                text += ",";
            }
            text += "\"" + std::string(entry.name) + "\":[";
            bool first = true;
            for (const ControlBinding& binding : bindings) {
                if (binding.kind != InputKind::deviceButton || binding.control != entry.control) {
                    continue;
                }
                for (int button = binding.first; button <= binding.last; ++button) {
                    text += (first ? "" : ",") + std::to_string(button);
                    first = false;
                }
            }
            text += "]";
        }
        return text + "}";
    }();
    return json.c_str();
}
