// MediaHandles: sound loading that tolerates a missing or broken file.
#include "platform/MediaHandles.h"

SoundHandle loadSound(const char* path)
{
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file) {
        return SoundHandle();
    }
    return SoundHandle(Mix_LoadWAV_RW(file, 1));
}
