// Media: the one start-up and shut-down of the media layer, mixer, button device and gamepad.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include "platform/audio/SoundPlayer.h"

class Media {
public:
    // Starts audio, video and joysticks, refuses a video driver that cannot
    // show the game, keeps what is needed to give back a text console the
    // video takes (TextConsole), opens the mixer, then the button device and
    // the gamepad. Exits with status 1 and a message when video cannot start
    // or cannot show the game, or when the audio device cannot be opened.
    // The quit signals must be watched already (QuitRequest::watchSignals),
    // or the media layer turns them into events of its own.
    static void open();

    // Opens the mixer the one way the game uses it: 22050 Hz, signed 16-bit
    // little-endian, stereo, a 128-frame buffer, and 32 mixing channels of
    // which the first are reserved (ReservedChannel). False when the device
    // cannot be opened. Part of open(), and on its own where the media layer
    // was started some other way.
    static bool openMixer();

    // Closes the button device and the gamepad, then the mixer before the
    // media layer whose audio thread it uses. The end of the credits and a
    // quit request from outside both leave this way.
    static void close();

    static constexpr int frequencyHz = 22050;
    static constexpr int outputChannels = 2;
    static constexpr int bufferFrames = 128;
    static constexpr int mixingChannels = 32;
    static constexpr int reservedChannels = ReservedChannel::count;
};
