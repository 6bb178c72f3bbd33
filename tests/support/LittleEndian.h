// LittleEndian: the bytes of a little-endian header field, for tests that write pictures and sounds.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstdint>
#include <string>

// A little-endian field of `bytes` bytes holding `value`.
inline std::string little(std::uint32_t value, int bytes = 4)
{
    std::string field;
    for (int i = 0; i < bytes; ++i) {
        field += char((value >> (8 * i)) & 0xFF);
    }
    return field;
}
