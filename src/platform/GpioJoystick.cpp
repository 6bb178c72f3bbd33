// GpioJoystick: the button device poller that stands in for joystick 0.
#include "platform/GpioJoystick.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

const char* gpioDevicePath = "/dev/GPIO";

GpioJoystickData GpioJoystick::data = {-1, 0};

namespace {

constexpr int joystickIndex = 0;

void printLine(const char* text)
{
    std::puts(text);
    // Flushed at once, so the line is out even if the program dies later.
    std::fflush(stdout);
}

// Queues the event a joystick driver would post for one button. False when it
// did not reach the queue.
bool postButton(int button, bool pressed)
{
    const Uint8 type = pressed ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    // SDL_PushEvent ignores the event state, unlike SDL's joystick core:
    // with joystick events switched off the change is taken but not reported.
    // Both switches count: the SDL 1.2 API on SDL2 (sdl12-compat) keeps
    // SDL_JoystickEventState apart from SDL_EventState.
    if (SDL_EventState(type, SDL_QUERY) != SDL_ENABLE ||
        SDL_JoystickEventState(SDL_QUERY) != SDL_ENABLE) {
        return true;
    }
    SDL_Event event;
    event.jbutton.type = type;
    event.jbutton.which = joystickIndex;
    event.jbutton.button = static_cast<Uint8>(button);
    event.jbutton.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    return SDL_PushEvent(&event) == 0;
}

}  // namespace

void GpioJoystick::open()
{
    // Opening again starts afresh instead of leaking the earlier descriptor.
    close();
    printLine("SDL_SYS_JoystickInit");
    const int fd = ::open(gpioDevicePath, O_RDWR | O_NONBLOCK);
    if (fd < 0) {
        printLine("GPIO OPEN FAIL");
        return;
    }
    data.fd = fd;
    // Starting from "nothing pressed" reports a button held at start-up as
    // pressed at the first update.
    data.previousButtons = 0;
}

void GpioJoystick::update()
{
    if (data.fd < 0) {
        return;
    }
    // The byte count is not needed: a read that fails or delivers nothing
    // leaves the word at 0, so every button counts as released, and a short
    // read fills only the bytes it got, the low-order ones on the device.
    Uint32 word = 0;
    const ssize_t bytesRead = ::read(data.fd, &word, sizeof word);
    (void)bytesRead;

    const Uint32 changed = word ^ data.previousButtons;
    data.previousButtons = word;
    for (int button = 0; button < buttonCount; ++button) {
        const Uint32 bit = Uint32(1) << button;
        if ((changed & bit) == 0) {
            continue;
        }
        if (!postButton(button, (word & bit) != 0)) {
            // The queue is full. Forgetting the change would lose the event
            // for good, and a lost release leaves a button held in the game
            // until it is pressed again; so this and every later change stay
            // unrecorded and are posted by a later update, once the loop has
            // taken events out of the queue.
            const Uint32 unposted = changed & ~(bit - 1);
            data.previousButtons ^= unposted;
            return;
        }
    }
}

void GpioJoystick::close()
{
    if (data.fd >= 0) {
        ::close(data.fd);
    }
    data.fd = -1;
    data.previousButtons = 0;
}

const char* GpioJoystick::name()
{
    return "Tal Joy";
}

bool GpioJoystick::isOpen()
{
    return data.fd >= 0;
}

Uint32 GpioJoystick::heldButtons()
{
    return data.previousButtons;
}
