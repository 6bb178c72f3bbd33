// Events: building and queueing input events, and reading the window caption, for tests.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include <string>

namespace testevents {

SDL_Event ofType(Uint8 type);
SDL_Event key(Uint8 type, SDLKey sym);
SDL_Event button(Uint8 type, Uint8 number);

// Queues a copy of `event` in the media layer's queue.
void push(SDL_Event event);
void push(Uint8 type);

// The window caption as last set.
std::string caption();

}  // namespace testevents
