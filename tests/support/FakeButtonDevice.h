// FakeButtonDevice: a FIFO that stands in for the button device, written by the test.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include <atomic>
#include <string>
#include <thread>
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
    // A worn or noisy device: from now on every 4-byte read finds a word
    // other than the one before, `first` and `second` in turn, until
    // stopBouncing(). A thread of its own keeps the FIFO full.
    void startBouncing(Uint32 first, Uint32 second);
    void stopBouncing();

    std::string path;
    int writer = -1;

private:
    std::atomic<bool> bouncing{false};
    std::thread bouncer;
};
