// Mixer: opens SDL_mixer the one way the game uses it.
#pragma once

class Mixer {
public:
    // 22050 Hz, signed 16-bit little-endian, stereo, a 128-frame buffer, and
    // 32 mixing channels of which 0 to 2 are reserved: 0 and 1 loop the level
    // sounds, 2 carries the mothership. False when the device cannot be opened.
    static bool open();

    static constexpr int frequencyHz = 22050;
    static constexpr int outputChannels = 2;
    static constexpr int bufferFrames = 128;
    static constexpr int mixingChannels = 32;
    static constexpr int reservedChannels = 3;
};
