// main: the program's entry point; everything else lives in the library.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <cstdio>
#include <exception>

#include "app/Orbitrax.h"
#include "platform/QuitRequest.h"

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// Runs before the libraries' own start-up code and before main, the earliest
// the program's code can take a signal: a quit signal that comes in while
// the program starts ends it with status 0, not the signal's default death.
void watchSignalsFirst(int, char**, char**)
{
    QuitRequest::watchSignals();
}
__attribute__((section(".preinit_array"), used)) void (*const watchSignalsAtStart)(
    int, char**, char**) = watchSignalsFirst;
#endif

}  // namespace

int main(int, char**)
{
    // Where no start-up hook ran; watching twice changes nothing.
    QuitRequest::watchSignals();
    try {
        return runOrbitrax();
    } catch (const std::exception& failure) {
        // Only the standard library throws, when memory runs out: one line
        // and status 1 instead of an abort.
        std::fprintf(stderr, "Orbitrax: cannot go on: %s\n", failure.what());
        return 1;
    }
}
