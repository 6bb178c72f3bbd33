// Watchdog: ends a hung test, or a hung program it started, instead of letting it stall the suite.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <thread>

// While it lives, a thread of its own waits; if the watchdog is not destroyed
// within `seconds`, it ends the hung work: the program `child` with SIGKILL,
// or without a child this whole test process with status 124. A thread and
// not an alarm, because the media layer sets SIGALRM to be ignored.
class Watchdog {
public:
    explicit Watchdog(pid_t child = 0, unsigned seconds = defaultSeconds);
    ~Watchdog();

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Long enough for any test under emulation; only a hang reaches it.
    static constexpr unsigned defaultSeconds = 60;

private:
    std::mutex mutex;
    std::condition_variable cancelled;
    bool done = false;
    std::thread waiter;
};
