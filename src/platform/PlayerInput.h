// PlayerInput: the program's feeder of the controls record, from the event queue and the gamepad.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include "platform/input/ControlFeeder.h"

// Each frame takes one event through the event pump and gives its meaning
// (the keyboard, the button device and the page's touch controls all arrive
// as events), then the changes of the gamepad, which is read as state.
class PlayerInput : public ControlFeeder {
public:
    // What the keyboard, the button device and the gamepad hold by their own
    // state; the gamepad's part is also the start of its changes.
    void takeHeld(ControlRecord& record) override;
    bool feedFrame(ControlRecord& record) override;

private:
    ControlSet padBefore = 0;  // what the gamepad held at the last look
};
