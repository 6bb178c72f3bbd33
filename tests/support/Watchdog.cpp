// Watchdog: a waiting thread that ends hung work after a time limit.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "support/Watchdog.h"

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

// The constructor starts a thread that sleeps until the destructor sets done or the time runs out,
// and only running out ends the work.
Watchdog::Watchdog(pid_t child, unsigned seconds)
{
    waiter = std::thread([this, child, seconds] {
        std::unique_lock<std::mutex> lock(mutex);
        if (cancelled.wait_for(lock, std::chrono::seconds(seconds), [this] { return done; })) {
            return;
        }
        if (child > 0) {
            kill(child, SIGKILL);
            return;
        }
        std::fprintf(stderr, "Watchdog: the test hung for %u seconds\n", seconds);
        std::fflush(stderr);
        std::_Exit(124);
    });
}

Watchdog::~Watchdog()
{
    {
        // Set under the mutex, so the waiter cannot check done, miss the notification and sleep
        // out the whole limit.
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    cancelled.notify_all();
    waiter.join();
}
