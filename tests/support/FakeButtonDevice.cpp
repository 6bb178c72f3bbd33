// FakeButtonDevice: FIFO set-up and teardown for the button device tests.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "support/FakeButtonDevice.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/input/GpioJoystick.h"
#include "support/Video.h"

FakeButtonDevice::FakeButtonDevice() : path(testvideo::tempDir() + "/GPIO")
{
    unlink(path.c_str());
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    writer = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
    EXPECT_GE(writer, 0);
    gpioDevicePath = path.c_str();
}

FakeButtonDevice::~FakeButtonDevice()
{
    stopBouncing();
    GpioJoystick::close();
    gpioDevicePath = "/dev/GPIO";
    closeWriter();
}

void FakeButtonDevice::give(const std::vector<Uint8>& bytes)
{
    if (!bytes.empty()) {
        ASSERT_EQ(write(writer, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
}

void FakeButtonDevice::startBouncing(Uint32 first, Uint32 second)
{
    stopBouncing();
    // The game must never find the FIFO empty, or it would read "not ready"
    // instead of a new word: the pipe is made as large as allowed and filled
    // before the game reads, and the thread keeps it full from then on.
    fcntl(writer, F_SETPIPE_SZ, 1 << 20);
    const Uint32 pair[2] = {first, second};
    std::vector<Uint8> pattern(sizeof pair * 1024);
    for (size_t at = 0; at < pattern.size(); at += sizeof pair) {
        std::memcpy(&pattern[at], pair, sizeof pair);
    }
    // Writes may be partial; the stream goes on where the last one stopped.
    auto topUp = [this, pattern](size_t& sent) {
        const size_t offset = sent % sizeof pair;
        const ssize_t written = write(writer, &pattern[offset], pattern.size() - offset);
        if (written > 0) {
            sent += size_t(written);
        }
        return written > 0;
    };
    size_t sent = 0;
    while (topUp(sent)) {
    }
    bouncing = true;
    bouncer = std::thread([this, topUp, sent]() mutable {
        while (bouncing) {
            // Waits for room, but looks at the flag at least every 20 ms.
            pollfd room = {writer, POLLOUT, 0};
            if (poll(&room, 1, 20) == 1) {
                topUp(sent);
            }
        }
    });
}

void FakeButtonDevice::stopBouncing()
{
    if (bouncer.joinable()) {
        bouncing = false;
        bouncer.join();
    }
}

void FakeButtonDevice::closeWriter()
{
    stopBouncing();
    if (writer >= 0) {
        ::close(writer);
        writer = -1;
    }
}
