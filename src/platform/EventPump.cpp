// EventPump: reads the hardware buttons, then polls the media layer's queue.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/EventPump.h"

#include "platform/QuitRequest.h"
#include "platform/display/Display.h"
#include "platform/input/GpioJoystick.h"

namespace {
// SDL 1.2 keeps at most 128 events; taking them in batches of this size
// needs one pass there and only a few with a larger queue.
constexpr int discardBatch = 128;
}

bool EventPump::poll(SDL_Event* event)
{
    if (QuitRequest::signalled()) {
        QuitRequest::leave();
    }
    // Read first, so that a press is taken by this very poll when the queue
    // holds nothing older.
    GpioJoystick::update();
    while (SDL_PollEvent(event) != 0) {
        if (QuitRequest::isRequest(*event)) {
            QuitRequest::leave();
        }
        // The fullscreen keys are the display's own, not the game's.
        if (!Display::takeEvent(*event)) {
            return true;
        }
    }
    return false;
}

void EventPump::discardPending()
{
    if (QuitRequest::signalled()) {
        QuitRequest::leave();
    }
    GpioJoystick::update();
    SDL_PumpEvents();
    // SDL_PeepEvents does not read any source, so the queue only shrinks here.
    SDL_Event events[discardBatch];
    int taken = 0;
    do {
        taken = SDL_PeepEvents(events, discardBatch, SDL_GETEVENT, SDL_ALLEVENTS);
        for (int i = 0; i < taken; ++i) {
            if (QuitRequest::isRequest(events[i])) {
                QuitRequest::leave();
            }
            // An expose still spoils the display, and a fullscreen key still
            // toggles, though the game never sees either.
            Display::takeEvent(events[i]);
        }
    } while (taken == discardBatch);
}
