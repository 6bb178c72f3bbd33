// GpioJoystick: turns the hardware button word of /dev/GPIO into joystick 0 button events.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

// Path of the button device; a test may point it elsewhere before open().
extern const char* gpioDevicePath;

// The opened button device and the button words it gave.
struct GpioJoystickData {
    int fd = -1;
    Uint32 previousButtons = 0;  // as the events posted so far tell
    Uint32 latestButtons = 0;    // as the device's latest word tells
    // The last word a read delivered, and whether any read delivered one.
    Uint32 lastWordRead = 0;
    bool anyWordRead = false;
    // Set once two reads in a row delivered the same word before the device
    // was ever found not ready: it answers every read with its word, so one
    // that finds it not ready has failed. Until then the device is taken to
    // answer only when the word changes, and "not ready" means that nothing
    // changed.
    bool repeatsWord = false;
    // Set once the device, having answered a read, was found not ready before
    // it was known to repeat its word: it answers only changes, for good.
    // Such a device can answer the same word twice in a row too, when a
    // button went down and up again between two reads.
    bool answersOnlyChanges = false;
};

// The media layer on the target takes no joystick driver of ours, so the
// buttons are polled here instead: EventPump::poll calls update() before every
// poll and the button events reach the queue as a driver's would.
class GpioJoystick {
public:
    // Bits 0 to 18 of the word are buttons 0 to 18; the higher bits are unused.
    static constexpr int buttonCount = 19;

    // Prints "SDL_SYS_JoystickInit", then opens the button device,
    // non-blocking, read-write or, when the player may not write it,
    // read-only; on failure prints "GPIO OPEN FAIL" and the program goes on
    // with the keyboard alone.
    static void open();
    // Reads the button word and queues one button event per button that
    // changed since the events posted so far, lowest button first. Does
    // nothing while no device is open. Never waits: the device is read only
    // when poll() says it is ready. A read that fails or ends counts as every
    // button released; so does "not ready" from a device that repeats its
    // word, while from a device that answers only changes it means nothing
    // changed.
    //
    // The media layer's own events (keys, the window's close request) are
    // read into the queue first, and the changes are posted only while fewer
    // than buttonCount button events wait there: a device whose word changes
    // at every read can never fill the queue of 128, in which the media layer
    // would drop its own events. Until then only the latest word is kept.
    static void update();
    // Closes the device; harmless when none is open.
    static void close();
    static bool isOpen();
    // The buttons held as the events posted so far tell: bit n for button n.
    static Uint32 heldButtons();

private:
    // Posts the changes from the events posted so far to the latest word.
    static void postChanges();

    static GpioJoystickData data;
};
