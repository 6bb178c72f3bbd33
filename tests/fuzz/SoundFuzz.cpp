// SoundFuzz: any bytes as a sound, through the WAV gate into the mixer and out through a channel.
#include <SDL_mixer.h>

#include <cstdint>

#include "FuzzMedia.h"
#include "platform/assets/SoundLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzmedia::start(true);
    SoundHandle sound = SoundLoader::decode(data, size);
    if (sound) {
        // Played and halted at once: the mixer converts and queues it, and the
        // chunk must be off every channel before it is freed.
        Mix_PlayChannel(-1, sound.get(), 0);
        Mix_HaltChannel(-1);
    }
    return 0;
}
