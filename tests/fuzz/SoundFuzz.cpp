// SoundFuzz: any bytes as a sound, through the WAV gate into the mixer and out through a channel.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <SDL_mixer.h>

#include <cstdint>
#include <string>

#include "FuzzMedia.h"
#include "platform/audio/SoundLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzmedia::start(true);
    std::string reason;
    SoundHandle sound = SoundLoader::decode(data, size, reason);
    if (sound) {
        // Played and halted at once: the mixer converts and queues it, and the
        // chunk must be off every channel before it is freed.
        Mix_PlayChannel(-1, sound.get(), 0);
        Mix_HaltChannel(-1);
    }
    return 0;
}
