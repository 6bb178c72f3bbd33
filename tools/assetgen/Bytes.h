// Bytes: a little-endian byte buffer for the file writers.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Values are always stored least significant byte first, whatever the host's
// own byte order, so the files are the same on every machine.
class Bytes {
public:
    void u8(uint8_t v) { data.push_back(v); }
    void u16(uint16_t v)
    {
        u8(static_cast<uint8_t>(v & 0xFF));
        u8(static_cast<uint8_t>(v >> 8));
    }
    void u32(uint32_t v)
    {
        u16(static_cast<uint16_t>(v & 0xFFFF));
        u16(static_cast<uint16_t>(v >> 16));
    }
    void s16(int16_t v) { u16(static_cast<uint16_t>(v)); }
    void text(const char* s)
    {
        while (*s != 0) {
            u8(static_cast<uint8_t>(*s++));
        }
    }
    bool save(const std::string& path) const
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        return static_cast<bool>(file);
    }

private:
    std::vector<uint8_t> data;
};
