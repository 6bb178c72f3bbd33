// FramePacer: sleeping the rest of a frame's time through the time seam.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "game/FramePacer.h"

#include "platform/TimeSource.h"

void FramePacer::startFrame()
{
    Uint32 now = TimeSource::ticks();
    const Uint32 elapsedMs = now - lastFrameStart;
    if (started && elapsedMs < frameIntervalMs) {
        TimeSource::delay(frameIntervalMs - elapsedMs);
        now = TimeSource::ticks();
    } else {
        // A first or late frame has nothing to sleep, but the rest of the
        // system still gets its turn.
        TimeSource::yield();
    }
    started = true;
    lastFrameStart = now;
}
