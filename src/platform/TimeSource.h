// TimeSource: the one place where the program reads the millisecond clock and sleeps.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

// Every tick the program reads and every pause it takes goes through here. The
// production clock is SDL_GetTicks and SDL_Delay; a test installs a scripted
// clock so that time advances without anyone sleeping.
class TimeSource {
public:
    using TicksFunction = Uint32 (*)();
    using DelayFunction = void (*)(Uint32 ms);
    using YieldFunction = void (*)();

    // Milliseconds of the media layer's tick counter (wraps after ~49 days),
    // less the time the clock was stopped.
    static Uint32 ticks() { return stopped ? stoppedAtMs : ticksFunction() - stoppedForMs; }
    // Stops the clock: until startClock(), ticks() stays where it is, and
    // afterwards it goes on from there, as if no time had passed. For a
    // paused game, whose timers must not see the pause. Harmless twice.
    static void stopClock();
    static void startClock();
    // Pauses the calling thread for about `ms` milliseconds.
    static void delay(Uint32 ms) { delayFunction(ms); }
    // Gives the rest of the system a turn, for a loop that has no time to
    // sleep. Nothing on a machine whose threads run on their own; in a
    // browser tab, whose page runs only between the program's turns and shows
    // its drawing only at the display's frames, a wait for the next one.
    static void yield() { yieldFunction(); }

    // The timer rule shared by sprite timers and fire gates: true when more
    // than `intervalMs` has passed since `referenceMs`, counted in unsigned
    // arithmetic so the counter's wrap is harmless. The reference then becomes
    // now, not reference + interval: a late check is not made up for.
    static bool intervalPassed(Uint32 intervalMs, Uint32& referenceMs)
    {
        return intervalPassedAt(intervalMs, referenceMs, ticks());
    }
    // The same rule at `nowMs`, a tick read by the caller, for several timers
    // judged at one moment.
    static bool intervalPassedAt(Uint32 intervalMs, Uint32& referenceMs, Uint32 nowMs)
    {
        if (nowMs - referenceMs > intervalMs) {
            referenceMs = nowMs;
            return true;
        }
        return false;
    }

    // Each installs its clock running, with no time stopped.
    static void install(TicksFunction ticks, DelayFunction delay);
    static void installYield(YieldFunction yield);
    static void restore();

private:
    static TicksFunction ticksFunction;
    static DelayFunction delayFunction;
    static YieldFunction yieldFunction;
    static bool stopped;
    static Uint32 stoppedAtMs;
    static Uint32 stoppedForMs;  // all the time the clock stood still
};
