// FramePacer: sleeping the rest of a frame's time through the time seam.
#include "game/FramePacer.h"

#include "platform/TimeSource.h"

void FramePacer::startFrame()
{
    Uint32 now = TimeSource::ticks();
    if (started) {
        const Uint32 elapsedMs = now - lastFrameStart;
        if (elapsedMs < frameIntervalMs) {
            TimeSource::delay(frameIntervalMs - elapsedMs);
            now = TimeSource::ticks();
        }
    }
    started = true;
    lastFrameStart = now;
}
