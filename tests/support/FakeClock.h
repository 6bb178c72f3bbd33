// FakeClock: a scripted tick counter installed in place of SDL's, so tests never sleep.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include <functional>

class FakeClock {
public:
    // Installs the fake clock at `startMs`; the destructor puts SDL's back.
    explicit FakeClock(Uint32 startMs = 1000);
    ~FakeClock();

    static Uint32 now;
    // Total ms asked for through delay(), and how many calls asked.
    static Uint64 sleptMs;
    static unsigned delayCalls;
    static Uint32 lastDelayMs;  // what the latest delay() asked for
    static unsigned yieldCalls;  // turns given without sleeping
    // Called after every delay() with the new time: scripts input, or advances
    // the clock further to stand for work done during a frame.
    static std::function<void(Uint32)> onDelay;

    static void advance(Uint32 ms) { now += ms; }
    static void set(Uint32 ms) { now = ms; }

private:
    static Uint32 ticks();
    static void delay(Uint32 ms);
    static void yield();
};
