// Media: the program's media shut down in one order.
#include "platform/Media.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/input/Gamepad.h"
#include "platform/input/GpioJoystick.h"

void Media::close()
{
    Gamepad::close();
    GpioJoystick::close();
    Mix_CloseAudio();
    SDL_Quit();
}
