// SoundLoader: sound loading that tolerates a missing or broken file and names it.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/audio/SoundLoader.h"

#include <cstdio>

#include "platform/assets/AssetFile.h"
#include "platform/audio/Resampler.h"
#include "platform/audio/WavHeader.h"

SoundHandle SoundLoader::load(const char* path)
{
    std::string bytes;
    std::string reason;
    SoundHandle sound;
    if (AssetFile::read(path, maxFileBytes, bytes, reason)) {
        sound = decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), reason);
    }
    if (!sound) {
        std::fprintf(stderr, "Orbitrax: sound \"%s\" not played: %s\n", path, reason.c_str());
        std::fflush(stderr);
    }
    return sound;
}

SoundHandle SoundLoader::decode(const unsigned char* bytes, std::size_t size, std::string& reason)
{
    WavHeader header;
    if (const char* refused = header.read(bytes, size)) {
        reason = refused;
        return SoundHandle();
    }
    std::string plain;
    if (header.extensible) {
        plain.assign(reinterpret_cast<const char*>(bytes), size);
        plain[header.formatTagAt] = 1;
        plain[header.formatTagAt + 1] = 0;
        bytes = reinterpret_cast<const unsigned char*>(plain.data());
    }
    SDL_RWops* memory = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    // The samples are converted into a chunk of their own, so the bytes need
    // not outlive this call.
    SoundHandle sound(memory ? Resampler::load(memory) : nullptr);
    if (!sound) {
        reason = Mix_GetError();
    }
    return sound;
}
