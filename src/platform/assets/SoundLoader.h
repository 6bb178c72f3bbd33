// SoundLoader: loads a WAV sound, or nothing when the file is missing or broken.
#pragma once

#include <cstddef>

#include "platform/assets/MediaHandles.h"

class SoundLoader {
public:
    // Loads a WAV sound. A sound that is missing, unreadable, not a regular file
    // or refused by WavHeader::check gives a null handle: playing it plays
    // nothing, and the game goes on without it.
    static SoundHandle load(const char* path);
    // The checks and loading of load() on a file already in memory.
    static SoundHandle decode(const unsigned char* bytes, std::size_t size);
};
