// GpioJoystick: placeholder until the button device poller lands.
#include "platform/GpioJoystick.h"

const char* gpioDevicePath = "/dev/GPIO";

void GpioJoystick::open() {}
void GpioJoystick::update() {}
void GpioJoystick::close() {}
