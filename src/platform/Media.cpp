// Media: the program's media shut down in one order.
#include "platform/Media.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/Gamepad.h"
#include "platform/GpioJoystick.h"

void Media::close()
{
    Gamepad::close();
    GpioJoystick::close();
    Mix_CloseAudio();
    SDL_Quit();
}
