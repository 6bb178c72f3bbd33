// EventPump: the one event poll that every loop of the program uses.
#pragma once

#include <SDL.h>

class EventPump {
public:
    // Takes at most one event from the media layer's queue, as SDL_PollEvent
    // does; returns whether one was taken. The hardware buttons are read just
    // before, so their events are queued before this poll takes its event.
    // Events that belong to the display (the fullscreen keys) are handed to
    // it and never returned.
    static bool poll(SDL_Event* event);
};
