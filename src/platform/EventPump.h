// EventPump: the one event poll that every loop of the program uses.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

class EventPump {
public:
    // Takes at most one event from the media layer's queue, as SDL_PollEvent
    // does; returns whether one was taken. The hardware buttons are read just
    // before, so their events are queued before this poll takes its event.
    // A quit request from outside (see QuitRequest) never comes back from
    // here: the program ends at once. Events that belong to the display (the
    // fullscreen keys) are handed to it and never returned.
    static bool poll(SDL_Event* event);

    // Drops every event queued when it is called, after one reading of the
    // buttons and the media layer. What arrives meanwhile stays for later, so
    // this ends even while a device changes its word at every reading. A quit
    // request among the dropped events still ends the program.
    static void discardPending();
};
