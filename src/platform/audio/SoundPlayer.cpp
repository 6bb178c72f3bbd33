// SoundPlayer: the sounds handed to the mixer, or to the output a test installed.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/audio/SoundPlayer.h"

namespace {

class MixerOutput : public SoundOutput {
public:
    int play(int channel, Mix_Chunk* sound, int loops) override
    {
        return Mix_PlayChannel(channel, sound, loops);
    }
    void halt(int channel) override { Mix_HaltChannel(channel); }
    void setVolume(int volume) override { Mix_Volume(-1, volume); }
};

MixerOutput mixer;

}  // namespace

// Never null: it starts at the mixer and install() takes a reference, so the calls below use it
// unchecked.
SoundOutput* SoundPlayer::output = &mixer;
bool SoundPlayer::silent = false;

int SoundPlayer::playOn(int channel, const SoundHandle& sound, int loops)
{
    // Returning before the output is reached leaves whatever a reserved channel is playing
    // uninterrupted.
    if (!sound) {
        return -1;
    }
    return output->play(channel, sound.get(), loops);
}

void SoundPlayer::halt(int channel)
{
    output->halt(channel);
}

void SoundPlayer::toggleMute()
{
    silent = !silent;
    output->setVolume(silent ? 0 : MIX_MAX_VOLUME);
}

void SoundPlayer::install(SoundOutput& replacement)
{
    output = &replacement;
}

void SoundPlayer::restore()
{
    output = &mixer;
    // The volume is raised on the mixer itself, as a mute from before install() left it at 0 and
    // the replacement no longer receives calls.
    if (silent) {
        mixer.setVolume(MIX_MAX_VOLUME);
    }
    silent = false;
}
