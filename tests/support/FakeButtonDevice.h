// FakeButtonDevice: a FIFO that stands in for the button device, written by the test.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

// Creates a FIFO in the test's folder and points gpioDevicePath at it. It is
// kept open read-write here, so it never lacks a reader, a write never raises
// SIGPIPE, and a read that finds nothing fails as a broken device would.
// The destructor closes the joystick and puts the real path back.
class FakeButtonDevice {
public:
    FakeButtonDevice();
    ~FakeButtonDevice();

    FakeButtonDevice(const FakeButtonDevice&) = delete;
    FakeButtonDevice& operator=(const FakeButtonDevice&) = delete;

    // Queues `bytes` for the next read of the device.
    void give(const std::vector<Uint8>& bytes);
    // Closes the test's end: from then on every read finds nothing.
    void closeWriter();

    std::string path;
    int writer = -1;
};
