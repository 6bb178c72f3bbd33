// GpioJoystick: turns the hardware button word of /dev/GPIO into joystick 0 button events.
#pragma once

#include <SDL.h>

// Path of the button device; a test may point it elsewhere before open().
extern const char* gpioDevicePath;

class GpioJoystick {
public:
    // Opens the button device once, non-blocking; on failure prints
    // "GPIO OPEN FAIL" and the program goes on with the keyboard alone.
    static void open();
    // Reads the button word and queues one button event per changed bit.
    static void update();
    static void close();
};
