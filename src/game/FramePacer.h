// FramePacer: keeps the level loop from running faster than 60 frames a second.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

// The game's speed must not depend on the machine: the tank steps and the
// bomb and mothership draws happen once per frame. A frame starts no earlier
// than frameIntervalMs after the previous one started; the rest of the time
// is slept through the time seam. A frame that ran long is not made up for,
// and it still yields through the seam before it starts.
class FramePacer {
public:
    // The smallest whole number of milliseconds that is not below 1000 / 60.
    static constexpr Uint32 frameIntervalMs = 17;

    // Forgets the previous frame: the next startFrame() does not wait.
    void reset() { started = false; }
    // Sleeps until the frame may start (or yields, when it is late), then
    // records its start.
    void startFrame();

private:
    bool started = false;
    Uint32 lastFrameStart = 0;  // ms
};
