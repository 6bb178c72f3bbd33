// PlayerInput: events and the gamepad's state turned into the controls record's news.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/PlayerInput.h"

#include "platform/EventPump.h"

void PlayerInput::takeHeld(ControlRecord& record)
{
    padBefore = Controls::pad();
    record.holdOnly(Controls::heldKeysAndButtons() | padBefore);
}

bool PlayerInput::feedFrame(ControlRecord& record)
{
    record.startFrame();
    SDL_Event event;
    const bool took = EventPump::poll(&event);
    if (took) {
        bool pressed = false;
        const Control control = Controls::meaning(event, pressed);
        record.change(control, pressed);
    }
    // After the event, as a pad's change acts as a later key press would.
    const ControlSet padNow = Controls::pad();
    const ControlSet padChanged = padNow ^ padBefore;
    for (int n = 0; padChanged >> n != 0; ++n) {
        const ControlSet bit = ControlSet(1) << n;
        if ((padChanged & bit) != 0) {
            record.change(static_cast<Control>(n), (padNow & bit) != 0);
        }
    }
    padBefore = padNow;
    return took || padChanged != 0;
}
