// QuitRequest: signal handling, the prompt and clean way out for quit requests from outside, and the watchdog behind it.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/QuitRequest.h"

#include <semaphore.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <mutex>
#include <thread>

#include "platform/Media.h"

namespace {

volatile std::sig_atomic_t quitSignalled = 0;
// Posted by the first signal; the watchdog waits on it. sem_post is one of
// the few calls a signal handler may make.
sem_t watchdogWake;

extern "C" void noteQuitSignal(int)
{
    if (quitSignalled != 0) {
        // The second request: the first one's clean exit is stuck or too slow.
        _exit(0);
    }
    quitSignalled = 1;
    sem_post(&watchdogWake);
}

#ifndef __EMSCRIPTEN__
// Sleeps `seconds` on the monotonic clock, whatever interrupts it.
void sleepFor(long seconds)
{
    timespec deadline = {};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += seconds;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

// Waits for the first quit signal, gives the clean exit its grace period, and
// ends the program if it is still running: a display that no longer answers,
// an audio device whose open() waits, or a long load can each hold the main
// thread where it never looks at the request. Real time, not the game's
// clock: this is about the process, not the play.
void watch()
{
    while (sem_wait(&watchdogWake) != 0) {
    }
    sleepFor(QuitRequest::graceSeconds);
    // What the program printed still goes out, unless the main thread is
    // stuck holding the stream.
    if (ftrylockfile(stdout) == 0) {
        fflush_unlocked(stdout);
        funlockfile(stdout);
    }
    _exit(0);
}
#endif

}  // namespace

void QuitRequest::watchSignals()
{
#ifndef __EMSCRIPTEN__
    // A browser page has no signals and, built without threads, no thread to
    // start: the page itself ends the program.
    static std::once_flag watchdogStarted;
    std::call_once(watchdogStarted, [] {
        sem_init(&watchdogWake, 0, 0);
        // The watchdog takes no signals itself, so a signal's handler runs on
        // a thread that may be blocked instead of waking this one early.
        sigset_t quitSignals;
        sigemptyset(&quitSignals);
        sigaddset(&quitSignals, SIGINT);
        sigaddset(&quitSignals, SIGTERM);
        sigset_t previous;
        pthread_sigmask(SIG_BLOCK, &quitSignals, &previous);
        std::thread(watch).detach();
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    });
#endif
    struct sigaction action = {};
    action.sa_handler = noteQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM}) {
        // A signal ignored at start stays ignored, as a shell's background
        // job expects for the interrupt.
        struct sigaction previous = {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
            sigaction(signal, &action, nullptr);
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
}

bool QuitRequest::signalled()
{
    return quitSignalled != 0;
}

void QuitRequest::leave()
{
    Media::close();
    std::fflush(stdout);
    std::exit(0);
}
