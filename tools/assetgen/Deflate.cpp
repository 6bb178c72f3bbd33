// Deflate: one fixed-code block of literals and matches at two distances, in a zlib stream.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "Deflate.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace deflate {
namespace {

// Compresses a byte buffer into a complete zlib stream in a single pass. At each position
// zlibFixed measures how far the data repeats one pixel back and one row back, then emits either a
// length and distance pair or a plain literal. Both go through one BitWriter, which packs codes of
// uneven length into bytes. The block is closed and padded to a whole byte before the checksum of
// the uncompressed data is appended.
constexpr size_t minMatch = 3, maxMatch = 258;  // bytes
constexpr size_t maxDistance = 32768;            // bytes
constexpr std::array<int, 29> lengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,
                                            15, 17, 19, 23, 27, 31, 35, 43, 51,  59,
                                            67, 83, 99, 115, 131, 163, 195, 227, 258};
// Index for index with lengthBase: a code with n extra bits covers 2^n lengths from its base. The
// last entry has none because 258 has a code of its own.
constexpr std::array<int, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> distanceBase = {1,    2,    3,    4,    5,    7,     9,     13,
                                              17,   25,   33,   49,   65,   97,    129,   193,
                                              257,  385,  513,  769,  1025, 1537,  2049,  3073,
                                              4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Bits go out least significant first; Huffman codes most significant first.
class BitWriter {
public:
    // Keeps a reference, so `out` must outlive the writer, and nothing else may append to it
    // before the last flush.
    explicit BitWriter(std::vector<uint8_t>& out) : out(out) {}
    void bits(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            put((value >> i) & 1u);
        }
    }
    void code(uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            put((value >> i) & 1u);
        }
    }
    // Unused high bits of an unfinished byte go out as zeros. With nothing pending it adds no
    // byte, so calling it on a byte boundary is harmless.
    void flush()
    {
        if (used != 0) {
            out.push_back(pending);
            pending = 0;
            used = 0;
        }
    }

private:
    void put(uint32_t bit)
    {
        pending = static_cast<uint8_t>(pending | (bit << used));
        if (++used == 8) {
            flush();
        }
    }
    std::vector<uint8_t>& out;
    uint8_t pending = 0;
    int used = 0;
};

// The fixed literal/length code of `symbol` (0..287).
void symbol(BitWriter& writer, int value)
{
    // The ranges have different code lengths: 65 becomes 0x71 in 8 bits, 144 becomes 0x190 in 9,
    // and 256 becomes seven zero bits.
    if (value < 144) {
        writer.code(static_cast<uint32_t>(0x30 + value), 8);
    } else if (value < 256) {
        writer.code(static_cast<uint32_t>(0x190 + value - 144), 9);
    } else if (value < 280) {
        writer.code(static_cast<uint32_t>(value - 256), 7);
    } else {
        writer.code(static_cast<uint32_t>(0xC0 + value - 280), 8);
    }
}

void match(BitWriter& writer, size_t length, size_t distance)
{
    // Searches down for the largest base that fits; length must be at least 3 for it to stop.
    // Length 20 finds base 19 at index 12, so symbol 269 goes out, then 1 in two extra bits.
    size_t l = lengthBase.size() - 1;
    while (lengthBase[l] > static_cast<int>(length)) --l;
    symbol(writer, 257 + static_cast<int>(l));
    writer.bits(static_cast<uint32_t>(static_cast<int>(length) - lengthBase[l]), lengthExtra[l]);
    size_t d = distanceBase.size() - 1;
    while (distanceBase[d] > static_cast<int>(distance)) --d;
    // Distance codes are plain 5-bit numbers, sent high bit first, unlike their extra bits.
    // Distance 960 gives code 19 (base 769), then 191 in 8 bits.
    writer.code(static_cast<uint32_t>(d), 5);
    writer.bits(static_cast<uint32_t>(static_cast<int>(distance) - distanceBase[d]),
                distanceExtra[d]);
}

size_t matchLength(const std::vector<uint8_t>& raw, size_t at, size_t distance)
{
    if (distance == 0 || distance > at || distance > maxDistance) {
        return 0;
    }
    size_t length = 0;
    // A match may be longer than its distance, because a decoder has already produced each byte by
    // the time it is copied. Three equal 3-byte pixels become three literals and one match of 6 at
    // distance 3.
    while (length < maxMatch && at + length < raw.size() &&
           raw[at + length] == raw[at + length - distance]) {
        ++length;
    }
    return length;
}

}  // namespace

std::vector<uint8_t> zlibFixed(const std::vector<uint8_t>& raw, size_t pixelBytes, size_t rowBytes)
{
    std::vector<uint8_t> out = {0x78, 0x01};
    BitWriter writer(out);
    writer.bits(1, 1);  // the last block
    writer.bits(1, 2);  // fixed codes
    size_t at = 0;
    while (at < raw.size()) {
        const size_t byPixel = matchLength(raw, at, pixelBytes);
        const size_t byRow = matchLength(raw, at, rowBytes);
        // A tie goes to the row. The distance chosen below repeats this same test, and the two
        // must agree or the length would belong to the other distance.
        const size_t length = byRow >= byPixel ? byRow : byPixel;
        if (length >= minMatch) {
            match(writer, length, byRow >= byPixel ? rowBytes : pixelBytes);
            at += length;
        } else {
            symbol(writer, raw[at]);
            ++at;
        }
    }
    // Symbol 256 ends the block. It has to precede the flush, because the checksum starts on a
    // byte boundary.
    symbol(writer, 256);
    writer.flush();
    // Adler-32 over the raw bytes, not the compressed ones; it is stored most significant byte
    // first. Empty input gives 1.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(((b << 16) | a) >> shift));
    }
    return out;
}

}  // namespace deflate
