// Mixer: audio device and channel set-up.
#include "platform/Mixer.h"

#include <SDL_mixer.h>

bool Mixer::open()
{
    if (Mix_OpenAudio(frequencyHz, AUDIO_S16LSB, outputChannels, bufferFrames) != 0) {
        return false;
    }
    Mix_AllocateChannels(mixingChannels);
    Mix_ReserveChannels(reservedChannels);
    return true;
}
