// ControlRecord: each control held, pressed or released this frame, as the feeders told it.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include "platform/input/Controls.h"

// The level loop's one view of the controls. Feeders (the keyboard's and
// buttons' events, the gamepad's state, a test's script) report changes; the
// loop asks. A control is held as its latest change left it, whichever input
// made the change, so a release from one input lets go of what another
// pressed, as each event acts on its own.
class ControlRecord {
public:
    // Starts a frame: nothing pressed or released yet; what is held stays.
    void startFrame() { wentDown = wentUp = 0; }
    // A feeder's news: `control` went down (true) or up.
    void change(Control control, bool down);
    // Replaces what is held by `held`, with no press or release: for the
    // controls held since before the level, which were not pressed in it.
    void holdOnly(ControlSet held);

    bool held(Control control) const { return (down & controlBit(control)) != 0; }
    // Whether it went down, or up, at least once this frame.
    bool pressed(Control control) const { return (wentDown & controlBit(control)) != 0; }
    bool released(Control control) const { return (wentUp & controlBit(control)) != 0; }

private:
    ControlSet down = 0;
    ControlSet wentDown = 0;
    ControlSet wentUp = 0;
};
