// TimeSource: SDL's tick counter and sleep; in a browser, a clock that stops while hidden.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/TimeSource.h"

#ifdef __EMSCRIPTEN__

// From the page's side of the media layer (web/orbitrax-sdl.js).
extern "C" {
// Milliseconds the page has been shown since the program started: the
// program's clock stands still while the page is hidden.
Uint32 orbitrax_shown_ms();
// Returns at once on a shown page; on a hidden one, suspends the program
// until the page is shown again.
void orbitrax_wait_while_hidden();
}

// From web/orbitrax-frames.js: suspends the program until the display's frame
// at which `ms` milliseconds have passed (the next frame for 0).
extern "C" void orbitrax_wait_for_frame(Uint32 ms);
#endif

namespace {

#ifdef __EMSCRIPTEN__
// In a browser tab the program stops where it waits or yields while the page
// is hidden, and its clock does not count that time: shown again, it goes on
// from where it was, with no jump and no burst of frames to catch up.
Uint32 productionTicks()
{
    return orbitrax_shown_ms();
}

// The page draws the canvas, delivers keys and plays sound only while the
// program is suspended here. It wakes on a display frame, and what it draws
// then is shown in that frame: each level frame reaches the screen once.
void productionDelay(Uint32 ms)
{
    orbitrax_wait_for_frame(ms);
    orbitrax_wait_while_hidden();
}

void productionYield()
{
    // What the program draws shows at the display's next frame at the
    // earliest, so a loop with no time left waits for that.
    orbitrax_wait_for_frame(0);
    orbitrax_wait_while_hidden();
}
#else
constexpr TimeSource::TicksFunction productionTicks = SDL_GetTicks;
constexpr TimeSource::DelayFunction productionDelay = SDL_Delay;

void productionYield()
{
}
#endif

}  // namespace

TimeSource::TicksFunction TimeSource::ticksFunction = productionTicks;
TimeSource::DelayFunction TimeSource::delayFunction = productionDelay;
TimeSource::YieldFunction TimeSource::yieldFunction = productionYield;

bool TimeSource::stopped = false;
Uint32 TimeSource::stoppedAtMs = 0;
Uint32 TimeSource::stoppedForMs = 0;

void TimeSource::stopClock()
{
    if (!stopped) {
        stoppedAtMs = ticks();
        stopped = true;
    }
}

void TimeSource::startClock()
{
    if (stopped) {
        // Unsigned, so that the counter's wrap during the stop is harmless.
        stoppedForMs = ticksFunction() - stoppedAtMs;
        stopped = false;
    }
}

void TimeSource::install(TicksFunction ticks, DelayFunction delay)
{
    ticksFunction = ticks;
    delayFunction = delay;
    stopped = false;
    stoppedForMs = 0;
}

void TimeSource::installYield(YieldFunction yield)
{
    yieldFunction = yield;
}

void TimeSource::restore()
{
    install(productionTicks, productionDelay);
    installYield(productionYield);
}
