// FakeClock: the scripted clock that tests install through the time seam.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "support/FakeClock.h"

#include "platform/TimeSource.h"

// Keeps time in static members, since the functions handed to TimeSource are static and have no
// object to reach. Construction resets the counters before installing them, and a delay moves the
// clock on instead of sleeping.
Uint32 FakeClock::now = 0;
Uint64 FakeClock::sleptMs = 0;
unsigned FakeClock::delayCalls = 0;
Uint32 FakeClock::lastDelayMs = 0;
unsigned FakeClock::yieldCalls = 0;
std::function<void(Uint32)> FakeClock::onDelay;

FakeClock::FakeClock(Uint32 startMs)
{
    now = startMs;
    sleptMs = 0;
    delayCalls = 0;
    lastDelayMs = 0;
    yieldCalls = 0;
    onDelay = nullptr;
    TimeSource::install(ticks, delay);
    TimeSource::installYield(yield);
}

FakeClock::~FakeClock()
{
    // The static callback would otherwise outlive the test whose locals it may capture.
    onDelay = nullptr;
    TimeSource::restore();
}

Uint32 FakeClock::ticks()
{
    return now;
}

void FakeClock::delay(Uint32 ms)
{
    now += ms;
    sleptMs += ms;
    ++delayCalls;
    lastDelayMs = ms;
    if (onDelay) {
        onDelay(now);
    }
}

void FakeClock::yield()
{
    ++yieldCalls;
}
