// Controls: the one table of what each key, button, pad direction and window change means.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

// What an input means to the game. `any` only ends a picture screen (every key
// and button does); in a level it means nothing. `away` is the window losing
// the player's eye (its focus, or minimised); `resume` only ends a pause.
enum class Control { none, left, right, fire, giveUp, extraLife, pause, resume, away, mute, any };

// A set of controls: bit n for the control numbered n.
using ControlSet = Uint32;

constexpr ControlSet controlBit(Control control)
{
    return ControlSet(1) << static_cast<int>(control);
}

// Where an input comes from: a key (by its symbol), a button of the
// handheld's button device (by its number), a gamepad button (by its number),
// the gamepad's direction (-1 left, +1 right, from its d-pad or stick), a
// mouse button (by its number) or the window (windowLost).
enum class InputKind { key, deviceButton, padButton, padDirection, mouseButton, window };

class Controls {
public:
    // The window's one input: it lost the focus or was minimised (pressed),
    // or got them back (released).
    static constexpr int windowLost = 0;

    // What input `number` of `kind` means, as the table (Controls.cpp) says;
    // Control::none where it has nothing.
    static Control of(InputKind kind, int number);

    // What an event means, and in `pressed` whether it presses (true) or
    // releases the control. Other events, and the buttons of a gamepad that
    // is read as state (Gamepad::active), mean Control::none.
    static Control meaning(const SDL_Event& event, bool& pressed);

    // What the keyboard and the button device hold now by their own state,
    // without the gamepad (pad()).
    static ControlSet heldKeysAndButtons();

    // What the gamepad holds now, read as state; nothing while no gamepad is read.
    static ControlSet pad();

    // What a direction (-1, 0, +1) and a word of gamepad buttons (bit n for
    // button n) hold.
    static ControlSet padControls(int direction, Uint32 buttons);

    // Calls `visit(control, button)` for every device button of the table, in
    // the table's order; the browser page is told the handheld's numbers this way.
    template <typename Visit>
    static void forEachDeviceButton(Visit visit);

private:
    struct Binding {
        InputKind kind;
        int first;
        int last;
        Control control;
    };
    static const Binding bindings[];
    static const int bindingCount;
};

template <typename Visit>
void Controls::forEachDeviceButton(Visit visit)
{
    for (int i = 0; i < bindingCount; ++i) {
        const Binding& binding = bindings[i];
        if (binding.kind != InputKind::deviceButton) {
            continue;
        }
        for (int button = binding.first; button <= binding.last; ++button) {
            visit(binding.control, button);
        }
    }
}
