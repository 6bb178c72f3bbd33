// EventPump: reads the hardware buttons, then polls the media layer's queue.
#include "platform/EventPump.h"

bool EventPump::poll(SDL_Event* event)
{
    return SDL_PollEvent(event) != 0;
}
