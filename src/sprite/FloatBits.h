// FloatBits: a float's sign and size read from its bits, for cores without a floating-point unit.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include <cstring>

// On the handheld's soft-float core every float comparison is a library call
// of some tens to hundreds of instructions; these answer the same questions
// from the IEEE 754 bits in a few integer operations. Only the questions a
// level frame asks often enough to matter are here (see docs/benchmark.md).
namespace floatbits {

constexpr Uint32 signBit = 0x80000000u;
// Larger magnitudes than this are not numbers.
constexpr Uint32 infinityBits = 0x7F800000u;
constexpr Uint32 twoToThe31Bits = 0x4F000000u;

inline Uint32 of(float value)
{
    static_assert(sizeof(float) == sizeof(Uint32), "a float is read as 32 bits");
    Uint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// value < 0 as a float comparison gives it: zeros of either sign and NaNs are not.
inline bool belowZero(float value)
{
    const Uint32 bits = of(value);
    return (bits & signBit) != 0 && (bits & ~signBit) != 0 && (bits & ~signBit) <= infinityBits;
}

// value > 0 as a float comparison gives it.
inline bool aboveZero(float value)
{
    const Uint32 bits = of(value);
    return (bits & signBit) == 0 && bits != 0 && bits <= infinityBits;
}

// 0 <= value && value < limit, as float comparisons with the int limit give it.
inline bool fromZeroBelow(float value, int limit)
{
    const Uint32 bits = of(value);
    if (bits == signBit) {
        return 0 < limit;  // -0 is not below 0
    }
    // Below 0, not a number, or at least 2^31, above every int limit.
    if ((bits & signBit) != 0 || bits >= twoToThe31Bits) {
        return false;
    }
    // A value of [0, 2^31) is below a whole number exactly when its whole part is.
    return static_cast<int>(value) < limit;
}

}  // namespace floatbits
