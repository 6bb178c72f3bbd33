// SoundLoader: loads a WAV sound, or nothing when the file is missing or broken, and says why.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstddef>
#include <string>

#include "platform/assets/MediaHandles.h"

class SoundLoader {
public:
    // Loads a WAV sound. A sound that is missing, unreadable, not a regular
    // file or refused by WavHeader gives a null handle and one line on
    // standard error naming the file and the reason: playing it plays
    // nothing, and the game goes on without it.
    static SoundHandle load(const char* path);
    // The checks and loading of load() on a file already in memory; on
    // failure a null handle with the reason set.
    static SoundHandle decode(const unsigned char* bytes, std::size_t size, std::string& reason);

    // A minute of 48000 Hz 16-bit stereo, the longest sound WavHeader lets
    // through, and room for the other chunks an editor writes.
    static constexpr std::size_t maxFileBytes = 16u * 1024u * 1024u;
};
