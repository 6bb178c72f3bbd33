// RecordedSound: the sound seam's test form, which keeps what was played instead of playing it.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <vector>

#include "platform/audio/SoundPlayer.h"

// Installed while it lives; the destructor gives the sounds back to the mixer.
class RecordedSound : public SoundOutput {
public:
    struct Played {
        int channel;  // as asked: -1 for any free one
        Mix_Chunk* sound;
        int loops;
    };

    RecordedSound();
    ~RecordedSound() override;
    RecordedSound(const RecordedSound&) = delete;
    RecordedSound& operator=(const RecordedSound&) = delete;

    int play(int channel, Mix_Chunk* sound, int loops) override;
    void halt(int channel) override;
    void setVolume(int volume) override;

    // How often `sound` was played.
    int count(const SoundHandle& sound) const;

    std::vector<Played> played;
    std::vector<int> halted;
    int volume = MIX_MAX_VOLUME;
};
