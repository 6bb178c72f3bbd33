// Fixed: integer sine, deterministic noise and fixed-point helpers shared by pictures and sounds.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstdint>

namespace fixed {

// 1.0 in Q15; sine and waveforms swing between -32767 and 32767.
constexpr int32_t one = 32768;

// Sine of a phase where one full turn is 2^32; Q15 result. Built from an
// integer Taylor series, so it never depends on the C library's sin().
int32_t sine(uint32_t phase);
int32_t cosine(uint32_t phase);

// a * b / 2^15, truncated toward zero (the same on every compiler).
inline int32_t mulQ15(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<int64_t>(a) * b / one);
}

// Linear blend from a (t = 0) to b (t = den), truncated toward zero.
inline int32_t lerp(int32_t a, int32_t b, int64_t t, int64_t den)
{
    return static_cast<int32_t>(a + (static_cast<int64_t>(b) - a) * t / den);
}

// Small fast generator with a fixed seed: the same stream everywhere.
class Xorshift {
public:
    explicit Xorshift(uint32_t seed) : state(seed != 0 ? seed : 0x9E3779B9u) {}
    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // 0 .. n - 1.
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
    // White noise in Q15, -32768..32767.
    int32_t noise() { return static_cast<int32_t>(next() >> 16) - 32768; }

private:
    uint32_t state;
};

// A well-mixed hash of a grid position, for per-pixel choices that must not
// depend on drawing order.
inline uint32_t hash(int x, int y, uint32_t seed)
{
    uint32_t h = seed ^ (static_cast<uint32_t>(x) * 0x8DA6B343u) ^ (static_cast<uint32_t>(y) * 0xD8163841u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

}  // namespace fixed
