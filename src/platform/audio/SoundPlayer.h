// SoundPlayer: the one way the game plays, loops and halts sounds; reserved channels; mute.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL_mixer.h>

#include "platform/assets/MediaHandles.h"

// The mixer channels kept out of the free pool, so that a burst of short
// sounds never cuts off what must go on: the level's two loops and the
// mothership's crossing, which is halted when it leaves or is hit.
struct ReservedChannel {
    static constexpr int alienSound = 0;
    static constexpr int heartbeat = 1;
    static constexpr int mothership = 2;
    static constexpr int count = 3;
};

// Where the player's sounds go: the mixer, or a test's recorder.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Plays `sound` on `channel` (-1: the first free unreserved one), `loops`
    // more times after the first (-1: for ever); the channel it took, or -1.
    virtual int play(int channel, Mix_Chunk* sound, int loops) = 0;
    virtual void halt(int channel) = 0;
    // The volume of every channel, 0 to MIX_MAX_VOLUME.
    virtual void setVolume(int volume) = 0;
};

class SoundPlayer {
public:
    // Plays `sound` once on a free unreserved channel; the channel, or -1
    // when none is free. A sound that did not load (null) plays nothing.
    static int play(const SoundHandle& sound) { return playOn(-1, sound, 0); }
    // Plays `sound` once on reserved `channel`, cutting off what it played.
    static int playOn(int channel, const SoundHandle& sound) { return playOn(channel, sound, 0); }
    // Plays `sound` on reserved `channel` until halted.
    static void loop(int channel, const SoundHandle& sound) { playOn(channel, sound, loopForever); }
    // Stops `channel`; harmless when it plays nothing.
    static void halt(int channel);

    // Silences every channel, or gives them back their volume; sounds go on
    // being played, unheard, so nothing is out of step when they come back.
    static void toggleMute();

    // Sends every sound to `output` from now on (a test's recorder); restore()
    // gives them back to the mixer, unmuted.
    static void install(SoundOutput& output);
    static void restore();

private:
    static constexpr int loopForever = -1;
    static int playOn(int channel, const SoundHandle& sound, int loops);

    static SoundOutput* output;
    static bool silent;
};
