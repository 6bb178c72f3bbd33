// FramePacerTest: frames start a whole frame apart on the scripted clock, each sleeps or yields.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "game/FramePacer.h"
#include "support/FakeClock.h"

namespace {

TEST(FramePacerTest, FramesStartAtLeastSeventeenMillisecondsApart)
{
    FakeClock clock(5000);
    // Each frame's work takes this long on the scripted clock; a frame that
    // ran long is neither waited for nor made up for.
    const Uint32 workMs[] = {0, 5, 16, 17, 30, 1};
    FramePacer pacer;
    std::vector<Uint32> starts;
    for (Uint32 work : workMs) {
        pacer.startFrame();
        starts.push_back(FakeClock::now);
        FakeClock::advance(work);
    }
    const Uint32 expectedGaps[] = {17, 17, 17, 17, 30};
    for (size_t i = 1; i < starts.size(); ++i) {
        EXPECT_EQ(starts[i] - starts[i - 1], expectedGaps[i - 1]) << "frame " << i;
    }
    // After a reset the first frame starts at once.
    pacer.reset();
    const Uint32 before = FakeClock::now;
    pacer.startFrame();
    EXPECT_EQ(FakeClock::now, before);
}

TEST(FramePacerTest, EveryFrameEitherSleepsOrYields)
{
    // A loop that neither sleeps nor yields starves whatever shares the
    // thread with it: in a browser tab, the page itself.
    FakeClock clock(5000);
    const struct {
        Uint32 workMs;  // the previous frame's work
        bool sleeps;
    } frames[] = {{0, false}, {0, true}, {16, true}, {17, false}, {40, false}, {3, true}};
    FramePacer pacer;
    for (size_t i = 0; i < sizeof frames / sizeof frames[0]; ++i) {
        FakeClock::advance(frames[i].workMs);
        const unsigned sleepsBefore = FakeClock::delayCalls;
        const unsigned yieldsBefore = FakeClock::yieldCalls;
        pacer.startFrame();
        EXPECT_EQ(FakeClock::delayCalls - sleepsBefore, frames[i].sleeps ? 1u : 0u) << "frame " << i;
        EXPECT_EQ(FakeClock::yieldCalls - yieldsBefore, frames[i].sleeps ? 0u : 1u) << "frame " << i;
    }
}

}  // namespace
