// FakeButtonDevice: FIFO set-up and teardown for the button device tests.
#include "support/FakeButtonDevice.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/GpioJoystick.h"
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
    bouncing = true;
    bouncer = std::thread([this, first, second] {
        const Uint32 words[2] = {first, second};
        int next = 0;
        while (bouncing) {
            // Waits for room, but looks at the flag at least every 20 ms.
            pollfd room = {writer, POLLOUT, 0};
            if (poll(&room, 1, 20) == 1 &&
                write(writer, &words[next], sizeof words[next]) == ssize_t(sizeof words[next])) {
                next ^= 1;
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
