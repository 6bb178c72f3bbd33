// QuitRequest: signal handling and the prompt, clean way out for quit requests from outside.
#include "platform/QuitRequest.h"

#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "platform/Media.h"

namespace {

volatile std::sig_atomic_t quitSignalled = 0;

extern "C" void noteQuitSignal(int)
{
    quitSignalled = 1;
}

}  // namespace

void QuitRequest::watchSignals()
{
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
