// QuitRequestTest: a quit request ends the process even when the clean way out never comes.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/QuitRequest.h"
#include "support/Watchdog.h"

namespace {

// Blocks for good, as a call into a hung display or device does.
void blockForGood()
{
    int ends[2];
    if (pipe(ends) == 0) {
        char byte = 0;
        while (read(ends[0], &byte, 1) != 0) {
        }
    }
}

TEST(QuitRequestTest, SecondSignalEndsTheProcessAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QuitRequest::watchSignals();
            raise(SIGTERM);
            raise(SIGINT);
            // Reached only when the second signal left the process running.
            std::abort();
        },
        testing::ExitedWithCode(0), "");
}

TEST(QuitRequestTest, AnAlarmBeforeAnyRequestEndsNothing)
{
    // An alarm the starting program left pending, as the watchdog's own
    // signal, must not end a game nobody asked to end.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QuitRequest::watchSignals();
            raise(SIGALRM);
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
}

TEST(QuitRequestTest, FirstSignalEndsABlockedProcessAfterTheGrace)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // A process the request never ends is ended by this, with 124.
            Watchdog watchdog(0, QuitRequest::graceSeconds + 20);
            QuitRequest::watchSignals();
            raise(SIGTERM);
            EXPECT_TRUE(QuitRequest::signalled());
            blockForGood();
            std::abort();
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
