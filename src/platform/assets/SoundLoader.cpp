// SoundLoader: sound loading that tolerates a missing or broken file.
#include "platform/assets/SoundLoader.h"

#include "platform/assets/AssetFile.h"
#include "platform/assets/WavHeader.h"

namespace {
// Far beyond any sound of the game: a minute of 48000 Hz 16-bit stereo.
constexpr std::size_t maxSoundFileBytes = 60u * 48000u * 4u;
}

SoundHandle SoundLoader::load(const char* path)
{
    std::string bytes;
    std::string reason;
    if (!AssetFile::read(path, maxSoundFileBytes, bytes, reason)) {
        return SoundHandle();
    }
    return decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

SoundHandle SoundLoader::decode(const unsigned char* bytes, std::size_t size)
{
    if (WavHeader::check(bytes, size) != nullptr) {
        return SoundHandle();
    }
    SDL_RWops* memory = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!memory) {
        return SoundHandle();
    }
    // The mixer converts the samples into a chunk of its own, so the bytes
    // need not outlive this call.
    return SoundHandle(Mix_LoadWAV_RW(memory, 1));
}
