// ControlRecord: a feeder's news taken into the frame's record.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/input/ControlRecord.h"

void ControlRecord::change(Control control, bool isDown)
{
    if (control == Control::none) {
        return;
    }
    const ControlSet bit = controlBit(control);
    if (isDown) {
        down |= bit;
        wentDown |= bit;
    } else {
        down &= ~bit;
        wentUp |= bit;
    }
}

void ControlRecord::holdOnly(ControlSet held)
{
    down = held & ~controlBit(Control::none);
    wentDown = wentUp = 0;
}
