// ScriptedFeeder: a test's feeder of the controls record, frame by frame from a script.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/input/ControlFeeder.h"

class ScriptedFeeder : public ControlFeeder {
public:
    struct Change {
        Control control;
        bool down;
    };
    using Frame = std::vector<Change>;

    // What the next level start finds held.
    ControlSet heldAtStart = 0;
    // One entry per feedFrame() call, taken in order; once they are used up
    // nothing more happens. An empty frame brings no news.
    std::deque<Frame> frames;
    // Called at every feedFrame() with its number (1 for the first), before
    // the frame's changes are given: a test may add frames or look at the game.
    std::function<void(int)> onFeed;
    int feeds = 0;

    void takeHeld(ControlRecord& record) override;
    bool feedFrame(ControlRecord& record) override;

    // Adds `count` frames without news.
    void idle(int count);
    // Adds a frame in which `control` goes down, and one in which it goes up.
    void tap(Control control);
};
