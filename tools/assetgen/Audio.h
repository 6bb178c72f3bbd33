// Audio: integer synthesis building blocks and the 16-bit PCM WAV writer.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Fixed.h"

namespace audio {

// The game's mixer rate; every sound is written at it, so nothing is resampled.
constexpr int sampleRate = 22050;

// A mono track in Q15 units (32768 is full scale) before its level is set.
using Track = std::vector<int32_t>;

inline int samplesFor(int ms)
{
    return static_cast<int>(int64_t(sampleRate) * ms / 1000);
}

// Phase advance per sample for a frequency in millihertz (one turn is 2^32).
inline uint32_t phaseStep(int64_t milliHertz)
{
    return static_cast<uint32_t>((milliHertz << 32) / (int64_t(sampleRate) * 1000));
}

// A running phase; each call returns the current phase and advances it.
class Oscillator {
public:
    uint32_t next(int64_t milliHertz)
    {
        const uint32_t now = phase;
        phase += phaseStep(milliHertz);
        return now;
    }

private:
    uint32_t phase = 0;
};

inline int32_t square(uint32_t phase)
{
    return phase < 0x80000000u ? 32767 : -32767;
}

inline int32_t triangle(uint32_t phase)
{
    const int32_t ramp = static_cast<int32_t>(phase >> 16);  // 0..65535 over the turn
    return ramp < 32768 ? ramp * 2 - 32767 : (65535 - ramp) * 2 - 32767;
}

// One-pole low-pass filter; `amount` in Q16 is how far it follows each step
// (65536 passes everything, small values keep only the lows).
class LowPass {
public:
    int32_t run(int32_t x, int32_t amount)
    {
        y += static_cast<int32_t>((int64_t(x) - y) * amount / 65536);
        return y;
    }

private:
    int32_t y = 0;
};

// Exponential fall in Q30: each sample keeps (tau - 1) / tau of the level,
// which falls to about a third in `tauMs`.
class Decay {
public:
    explicit Decay(int tauMs) : tau(samplesFor(tauMs) > 1 ? samplesFor(tauMs) : 1) {}
    // The level now, in Q15, then one step down.
    int32_t next()
    {
        const int32_t now = static_cast<int32_t>(level >> 15);
        level -= level / tau;
        return now;
    }

private:
    int64_t tau;
    int64_t level = int64_t(1) << 30;
};

// Linear ramps in Q15: `rise` from 0 at i = 0 to full at i = length;
// `fall` from full to 0 at i = length - 1 (the last sample is exactly 0).
inline int32_t rise(int i, int length)
{
    return i >= length ? fixed::one : static_cast<int32_t>(int64_t(fixed::one) * i / length);
}
inline int32_t fall(int i, int length)
{
    return i >= length - 1 ? 0 : static_cast<int32_t>(int64_t(fixed::one) * (length - 1 - i) / (length - 1));
}

// Adds `source` into `target` from sample `at`, growing it if needed.
void mixInto(Track& target, const Track& source, int at);
// Fades the first `inMs` and last `outMs` of the track so it starts and ends
// at silence without a click.
void fadeEdges(Track& track, int inMs, int outMs);
// Scales the track so its loudest sample is `peak` and clips to 16 bits.
std::vector<int16_t> level(const Track& track, int32_t peak);

// 16-bit PCM WAV at the game's rate; `interleaved` holds `channels` samples
// per frame. Returns false when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<int16_t>& interleaved, int channels);

}  // namespace audio
