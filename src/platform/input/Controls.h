// Controls: the one table of what each key, device button, pad button and pad direction means to the game.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

// What an input means to the game. `any` only ends a picture screen (every key
// and button does); in a level it means nothing.
enum class Control { none, left, right, fire, giveUp, extraLife, any };

// Where an input comes from: a key (by its symbol), a button of the
// handheld's button device (by its number), a gamepad button (by its number)
// or the gamepad's direction (-1 left, +1 right, from its d-pad or stick).
enum class InputKind { key, deviceButton, padButton, padDirection };

// What the gamepad holds at one moment, in the game's terms.
struct PadControls {
    int direction = 0;  // -1 left, 0 neither, +1 right
    bool fire = false;
    bool giveUp = false;
};

// What is held at one moment: left, right and fire from the keys, the device
// buttons and the gamepad together, and the gamepad's part on its own, from
// which the level loop tells the pad's later changes.
struct HeldControls {
    bool left = false;
    bool right = false;
    bool fire = false;
    PadControls pad;
};

class Controls {
public:
    // What input `number` of `kind` means, as the table (Controls.cpp) says;
    // Control::none where it has nothing.
    static Control of(InputKind kind, int number);

    // What a key or button event means, and in `pressed` whether it presses
    // (true) or releases the control. Other events, and the buttons of a
    // gamepad that is read as state (Gamepad::active), mean Control::none.
    static Control meaning(const SDL_Event& event, bool& pressed);

    // What is held now: left, right and fire from the keyboard's and the
    // button device's own state, with the gamepad's state (pad()) added in.
    static HeldControls held();

    // What the gamepad holds now, read as state; nothing held while no
    // gamepad is read.
    static PadControls pad();

    // What a direction (-1, 0, +1) and a word of gamepad buttons (bit n for
    // button n) hold.
    static PadControls padControls(int direction, Uint32 buttons);
};

// For the browser page: the device buttons of each control, built from the
// table, as a JSON object: {"left":[1,2,3],...,"extraLife":[],"any":[16]}.
extern "C" const char* orbitraxControlsJson();
