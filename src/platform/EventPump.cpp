// EventPump: reads the hardware buttons, then polls the media layer's queue.
#include "platform/EventPump.h"

#include "platform/Display.h"
#include "platform/GpioJoystick.h"

bool EventPump::poll(SDL_Event* event)
{
    // Read first, so that a press is taken by this very poll when the queue
    // holds nothing older.
    GpioJoystick::update();
    while (SDL_PollEvent(event) != 0) {
        // The fullscreen keys are the display's own, not the game's.
        if (!Display::takeEvent(*event)) {
            return true;
        }
    }
    return false;
}
