// GpioJoystick: the button device poller that stands in for joystick 0.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/input/GpioJoystick.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

const char* gpioDevicePath = "/dev/GPIO";

GpioJoystickData GpioJoystick::data;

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
    const Uint32 type = pressed ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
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

// How many button events wait in the queue, counted up to buttonCount.
int buttonEventsWaiting()
{
#ifdef __EMSCRIPTEN__
    // A page has no button device, and its media layer cannot peek at events.
    return 0;
#else
    SDL_Event waiting[GpioJoystick::buttonCount];
    const Uint32 buttonEvents = SDL_JOYBUTTONDOWNMASK | SDL_JOYBUTTONUPMASK;
    return SDL_PeepEvents(waiting, GpioJoystick::buttonCount, SDL_PEEKEVENT, buttonEvents);
#endif
}

enum class Reading { word, notReady, failed };

// One read of the button word that never waits, even on a device whose read
// ignores O_NONBLOCK: poll() at zero timeout says first whether it is ready.
Reading readWord(int fd, Uint32& word)
{
    pollfd device = {fd, POLLIN, 0};
    const int ready = ::poll(&device, 1, 0);
    if (ready == 0 || (ready < 0 && errno == EINTR)) {
        return Reading::notReady;
    }
    if (ready < 0 || (device.revents & POLLIN) == 0) {
        // POLLERR, POLLHUP or POLLNVAL alone: there is nothing left to read.
        return Reading::failed;
    }
    // A short read fills only the bytes it got, the low-order ones on the device.
    const ssize_t bytesRead = ::read(fd, &word, sizeof word);
    if (bytesRead > 0) {
        return Reading::word;
    }
    if (bytesRead < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        return Reading::notReady;
    }
    return Reading::failed;
}

}  // namespace

void GpioJoystick::open()
{
    // Opening again starts afresh instead of leaking the earlier descriptor.
    close();
    printLine("SDL_SYS_JoystickInit");
    int fd = ::open(gpioDevicePath, O_RDWR | O_NONBLOCK);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // Reads are all the program does, so read access is enough.
        fd = ::open(gpioDevicePath, O_RDONLY | O_NONBLOCK);
    }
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
    Uint32 word = 0;
    switch (readWord(data.fd, word)) {
    case Reading::word:
        data.repeatsWord = data.repeatsWord || (!data.answersOnlyChanges && data.anyWordRead &&
                                                word == data.lastWordRead);
        data.anyWordRead = true;
        data.lastWordRead = word;
        data.latestButtons = word;
        break;
    case Reading::notReady:
        if (!data.repeatsWord) {
            // Not ready after it has answered once: it answers only changes.
            // Before its first answer it may just not have been written yet.
            data.answersOnlyChanges = data.anyWordRead;
        } else {
            data.latestButtons = 0;
        }
        break;
    case Reading::failed:
        data.latestButtons = 0;
        break;
    }
    postChanges();
}

void GpioJoystick::postChanges()
{
    const Uint32 changed = data.latestButtons ^ data.previousButtons;
    if (changed == 0) {
        return;
    }
    SDL_PumpEvents();
    if (buttonEventsWaiting() >= buttonCount) {
        return;
    }
    for (int button = 0; button < buttonCount; ++button) {
        const Uint32 bit = Uint32(1) << button;
        if ((changed & bit) == 0) {
            continue;
        }
        if (!postButton(button, (data.latestButtons & bit) != 0)) {
            // The queue is full. A lost release would leave a button held in
            // the game until it is pressed again, so this and every later
            // change stay unposted until a later update.
            return;
        }
        data.previousButtons ^= bit;
    }
}

void GpioJoystick::close()
{
    if (data.fd >= 0) {
        ::close(data.fd);
    }
    data = GpioJoystickData();
}

bool GpioJoystick::isOpen()
{
    return data.fd >= 0;
}

Uint32 GpioJoystick::heldButtons()
{
    return data.previousButtons;
}
