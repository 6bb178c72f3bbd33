// SoundLoad: one second of sound at a chosen rate, loaded through the sound loader between two marks.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "Bench.h"
#include "platform/Media.h"
#include "platform/audio/SoundLoader.h"

namespace bench {

namespace {

std::string little(std::uint32_t value, int bytes)
{
    std::string field;
    for (int i = 0; i < bytes; ++i) {
        field += char((value >> (8 * i)) & 0xFF);
    }
    return field;
}

// A second of a sawtooth on each channel (of another period on the right),
// plain PCM: the samples' values do not change the resampler's work.
std::string secondOfSound(std::uint32_t rateHz, std::uint16_t channels, std::uint16_t bits)
{
    const std::uint16_t block = std::uint16_t(channels * bits / 8);
    std::string samples;
    for (std::uint32_t frame = 0; frame < rateHz; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
            const int value = int(frame * (channel == 0 ? 91u : 137u) % 20000u) - 10000;
            samples += bits == 8 ? std::string(1, char(128 + value / 256))
                                 : little(std::uint32_t(value), 2);
        }
    }
    const std::string body = "WAVE" + std::string("fmt ") + little(16, 4) + little(1, 2) +
                             little(channels, 2) + little(rateHz, 4) + little(rateHz * block, 4) +
                             little(block, 2) + little(bits, 2) + "data" +
                             little(std::uint32_t(samples.size()), 4) + samples;
    return "RIFF" + little(std::uint32_t(body.size()), 4) + body;
}

}  // namespace

int loadMarkedSound(unsigned rateHz, unsigned channels, unsigned bits, void (*edge)(bool starts))
{
    const std::string bytes =
        secondOfSound(std::uint32_t(rateHz), std::uint16_t(channels), std::uint16_t(bits));
    SDL_Init(SDL_INIT_AUDIO);
    if (!Media::openMixer()) {
        std::fprintf(stderr, "bench: cannot open the mixer: %s\n", Mix_GetError());
        return 2;
    }
    std::string reason;
    edge(true);
    SoundHandle sound = SoundLoader::decode(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            bytes.size(), reason);
    edge(false);
    if (!sound) {
        std::fprintf(stderr, "bench: the sound was refused: %s\n", reason.c_str());
        return 2;
    }
    sound.reset();
    Mix_CloseAudio();
    SDL_Quit();
    return 0;
}

}  // namespace bench
