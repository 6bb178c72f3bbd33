// QuitRequest: the signal handlers, the prompt way out for a quit request and its deadline.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/QuitRequest.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "platform/Media.h"
#include "platform/display/TextConsole.h"

namespace {

volatile std::sig_atomic_t quitSignalled = 0;

// Ends the process at once, from a signal handler: only async-signal-safe
// calls. The media layer's own shut-down is what may hang, so it is skipped,
// but the console it took is given back.
[[noreturn]] void endAtOnce()
{
    TextConsole::giveBack();
    _exit(0);
}

extern "C" void noteQuitSignal(int)
{
    if (quitSignalled != 0) {
        // The second request: the first one's clean exit is stuck or too slow.
        endAtOnce();
    }
    quitSignalled = 1;
    // The watchdog: a display that no longer answers, an audio device whose
    // open() waits, or a long load can each hold the program where it never
    // looks at the request. The alarm needs no thread, so it works where no
    // thread can start; it counts real time, not the game's clock: this is
    // about the process, not the play.
    alarm(QuitRequest::graceSeconds);
}

extern "C" void endAfterGrace(int)
{
    // An alarm nobody asked for (one left by the program that started this
    // one) ends nothing.
    if (quitSignalled != 0) {
        endAtOnce();
    }
}

void handle(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void QuitRequest::watchSignals()
{
    for (int signal : {SIGINT, SIGTERM}) {
        // A signal ignored at start stays ignored, as a shell's background
        // job expects for the interrupt.
        struct sigaction previous = {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
            handle(signal, noteQuitSignal);
        }
    }
    handle(SIGALRM, endAfterGrace);
    std::signal(SIGPIPE, SIG_IGN);
    // A program that started this one with the signals blocked would
    // otherwise never see a request; one that came in meanwhile is taken now.
    sigset_t quitSignals;
    sigemptyset(&quitSignals);
    for (int signal : {SIGINT, SIGTERM, SIGALRM}) {
        sigaddset(&quitSignals, signal);
    }
    sigprocmask(SIG_UNBLOCK, &quitSignals, nullptr);
    // Each line goes out when it is written, so the watchdog's abrupt end
    // loses nothing the program printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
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
