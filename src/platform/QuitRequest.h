// QuitRequest: a request from outside the game to end the program, and the way out it takes.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

// The window manager's close button and the interrupt and termination
// signals ask the program to end. The game's own controls (Esc, Q, button 9)
// never come this way: they end a level and lead through the result, score
// and credits pictures. A request from outside ends the program at once.
class QuitRequest {
public:
    // Installs handlers for SIGINT and SIGTERM (unless the program was
    // started with them ignored) that note the request, unblocks them,
    // ignores SIGPIPE, so that a closed standard output never kills the game,
    // and makes standard output line-buffered. The program calls it first of
    // all, before the media layer starts, which then leaves the signals to
    // these handlers instead of turning them into events of its own.
    // A request always ends the program: when the clean way out has not
    // ended it graceSeconds after the first signal, whatever the program is
    // blocked in, an alarm (SIGALRM, no thread) ends it with status 0; a
    // second signal ends it at once with status 0. Both give back a text
    // console the video took (TextConsole). Calling it again changes nothing.
    static void watchSignals();

    static constexpr long graceSeconds = 2;

    // Whether a signal asked the program to end since watchSignals().
    static bool signalled();

    // True for an event that asks the program to end: the media layer posts
    // SDL_QUIT only for the window manager's close request (and for signals,
    // when it handles them itself).
    static bool isRequest(const SDL_Event& event) { return event.type == SDL_QUIT; }

    // Shuts the media down as the end of the credits does (Media::close),
    // then ends the program with status 0.
    [[noreturn]] static void leave();
};
