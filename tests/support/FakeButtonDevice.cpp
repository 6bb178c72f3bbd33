// FakeButtonDevice: FIFO set-up and teardown for the button device tests.
#include "support/FakeButtonDevice.h"

#include <gtest/gtest.h>

#include <fcntl.h>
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

void FakeButtonDevice::closeWriter()
{
    if (writer >= 0) {
        ::close(writer);
        writer = -1;
    }
}
