// Fixed: the integer sine table.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "Fixed.h"

#include <array>

namespace fixed {
namespace {

// Table steps per full turn; the phase's top 12 bits pick an entry.
constexpr int tableSize = 4096;
// pi in Q30 (pi * 2^30, rounded).
constexpr int64_t piQ30 = 3373259426;
constexpr int64_t q30 = int64_t(1) << 30;

// sin(x) for 0 <= x <= pi/2, x in Q30, by its Taylor series in 64-bit
// integers; the terms after x^15 are far below one Q30 step.
int64_t taylorSineQ30(int64_t x)
{
    const int64_t x2 = x * x / q30;
    int64_t term = x;
    int64_t sum = x;
    for (int k = 1; k <= 7; ++k) {
        term = -(term * x2 / q30) / ((2 * k) * (2 * k + 1));
        sum += term;
    }
    return sum;
}

std::array<int32_t, tableSize + 1> buildTable()
{
    std::array<int32_t, tableSize + 1> table{};
    constexpr int quarter = tableSize / 4;
    for (int i = 0; i <= quarter; ++i) {
        const int64_t x = piQ30 / 2 * i / quarter;
        int64_t v = (taylorSineQ30(x) + (int64_t(1) << 14)) >> 15;
        if (v > 32767) {
            v = 32767;
        }
        const int32_t s = static_cast<int32_t>(v);
        table[i] = s;                     // first quarter rises
        table[2 * quarter - i] = s;       // second falls back
        table[2 * quarter + i] = -s;      // then the mirror below zero
        table[4 * quarter - i] = -s;
    }
    table[tableSize] = table[0];
    return table;
}

}  // namespace

int32_t sine(uint32_t phase)
{
    static const std::array<int32_t, tableSize + 1> table = buildTable();
    const uint32_t index = phase >> 20;
    const int64_t frac = (phase >> 4) & 0xFFFF;
    const int64_t a = table[index];
    const int64_t b = table[index + 1];
    return static_cast<int32_t>(a + (b - a) * frac / 65536);
}

int32_t cosine(uint32_t phase)
{
    return sine(phase + 0x40000000u);
}

}  // namespace fixed
