// ControlFeeder: what tells the controls record what the player does.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include "platform/input/ControlRecord.h"

// The program's feeder reads the keyboard, the button device, the gamepad,
// the page's touch controls and the window (PlayerInput); a test gives a
// script of its own instead.
class ControlFeeder {
public:
    virtual ~ControlFeeder() = default;

    // At level start: the record holds what is held now, nothing pressed.
    virtual void takeHeld(ControlRecord& record) = 0;
    // Once a frame: starts the record's frame and gives it the frame's news,
    // at most one event's and the gamepad's changes. Returns whether any
    // input came, even one that means nothing.
    virtual bool feedFrame(ControlRecord& record) = 0;
};
