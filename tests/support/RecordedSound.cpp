// RecordedSound: keeping the plays, halts and volume the game asked for.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "support/RecordedSound.h"

RecordedSound::RecordedSound()
{
    SoundPlayer::install(*this);
}

RecordedSound::~RecordedSound()
{
    SoundPlayer::restore();
}

int RecordedSound::play(int channel, Mix_Chunk* sound, int loops)
{
    played.push_back({channel, sound, loops});
    // The channel the mixer would give: the asked one, else the first free
    // one after the reserved.
    return channel >= 0 ? channel : ReservedChannel::count;
}

void RecordedSound::halt(int channel)
{
    halted.push_back(channel);
}

void RecordedSound::setVolume(int newVolume)
{
    volume = newVolume;
}

int RecordedSound::count(const SoundHandle& sound) const
{
    int n = 0;
    for (const Played& p : played) {
        n += p.sound == sound.get() ? 1 : 0;
    }
    return n;
}
