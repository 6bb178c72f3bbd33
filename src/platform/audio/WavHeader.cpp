// WavHeader: refuses WAV headers the mixer would not survive, and sounds longer than kept.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/audio/WavHeader.h"

#include <cstdint>
#include <cstring>

#include "platform/assets/LittleEndian.h"

namespace {

constexpr std::size_t riffHeaderBytes = 12;  // "RIFF", size, "WAVE"
constexpr std::size_t chunkHeaderBytes = 8;  // identifier, size
constexpr std::uint32_t smallestFormatBytes = 16;
constexpr std::uint16_t pcmFormat = 1;
constexpr std::uint16_t extensibleFormat = 0xFFFE;
// The extensible format's extra fields: their size, the valid bits of a
// sample, the speaker mask and the sample format's identifier.
constexpr std::uint32_t extensibleFormatBytes = 40;
// With the 16 basic bytes and the 2 that hold this size, 22 more make the 40 of the whole chunk.
constexpr std::uint16_t extensibleExtraBytes = 22;
constexpr unsigned char pcmSubformat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// What read() needs from the format chunk to turn the limit in seconds into a limit in bytes.
struct Format {
    std::uint32_t rateHz = 0;
    std::uint16_t blockBytes = 0;
};

// Returns the reason for refusal, or null. The caller must have made sure that 16 bytes lie at
// `format`. `read` is filled only once every check has passed, while `extensible` is set even when
// the format is refused.
const char* checkFormat(const unsigned char* format, std::uint32_t formatBytes, Format& read,
                        bool& extensible)
{
    const std::uint16_t tag = LittleEndian::read16(format);
    const std::uint16_t channels = LittleEndian::read16(format + 2);
    const std::uint32_t rateHz = LittleEndian::read32(format + 4);
    const std::uint16_t blockBytes = LittleEndian::read16(format + 12);
    const std::uint16_t sampleBits = LittleEndian::read16(format + 14);
    extensible = tag == extensibleFormat;
    if (extensible) {
        // Both the chunk's own size and its extra-size field must cover the extra fields; the
        // reads at offsets 18 and 24 to 39 below rely on the first.
        if (formatBytes < extensibleFormatBytes ||
            LittleEndian::read16(format + 16) < extensibleExtraBytes) {
            return "extensible format chunk too short";
        }
        if (std::memcmp(format + 24, pcmSubformat, sizeof pcmSubformat) != 0) {
            return "extensible format that is not plain PCM";
        }
        // A sample with, say, 12 valid bits in 16 is refused, since the plain PCM tag that
        // SoundLoader puts in its copy could not express the difference.
        if (LittleEndian::read16(format + 18) != sampleBits) {
            return "samples with padding bits";
        }
    } else if (tag != pcmFormat) {
        return "not plain PCM";
    }
    if (channels != 1 && channels != 2) {
        return "not 1 or 2 channels";
    }
    if (sampleBits != 8 && sampleBits != 16) {
        return "not 8 or 16 bits a sample";
    }
    if (rateHz < WavHeader::lowestRateHz || rateHz > WavHeader::highestRateHz) {
        return "sample rate outside 8000 to 48000 Hz";
    }
    // 16-bit stereo must say 2 * 16 / 8 = 4 bytes. The channels and bits were checked first, so an
    // accepted block size is 1, 2 or 4.
    if (blockBytes != channels * sampleBits / 8) {
        return "block size does not match channels and sample size";
    }
    read.rateHz = rateHz;
    read.blockBytes = blockBytes;
    return nullptr;
}

}  // namespace

const char* WavHeader::read(const unsigned char* bytes, std::size_t size)
{
    // The size is tested first, so that a short buffer is never read past its end and the
    // subtraction below cannot wrap.
    if (size < riffHeaderBytes || std::memcmp(bytes, "RIFF", 4) != 0 ||
        std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        return "not a RIFF WAVE file";
    }
    const std::uint32_t riffBytes = LittleEndian::read32(bytes + 4);
    // The RIFF size leaves out the first 8 bytes but counts "WAVE", hence at least 4: a 44-byte
    // file says 36. A smaller value than the file allows is accepted, and the bytes beyond it are
    // ignored.
    if (riffBytes < 4 || riffBytes > size - chunkHeaderBytes) {
        return "RIFF size does not fit the file";
    }
    const std::size_t end = chunkHeaderBytes + riffBytes;
    bool formatSeen = false;
    Format format;
    std::size_t at = riffHeaderBytes;
    while (at + chunkHeaderBytes <= end) {
        const unsigned char* chunk = bytes + at;
        const std::uint32_t chunkBytes = LittleEndian::read32(chunk + 4);
        // The loop condition keeps this subtraction from wrapping. Comparing with the room left,
        // rather than adding the size to `at`, avoids overflow from a huge size.
        if (chunkBytes > end - at - chunkHeaderBytes) {
            return "chunk size does not fit the file";
        }
        if ((chunkBytes & 1u) != 0 && std::memcmp(chunk, "data", 4) != 0) {
            // The format pads such a chunk to an even size, but the media
            // layer's loader does not skip the pad byte: the two would read
            // different chunks from here on.
            return "odd-sized chunk ahead of the data";
        }
        const unsigned char* body = chunk + chunkHeaderBytes;
        if (!formatSeen && std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkBytes < smallestFormatBytes) {
                return "format chunk shorter than 16 bytes";
            }
            if (const char* refused = checkFormat(body, chunkBytes, format, extensible)) {
                return refused;
            }
            // Counted from the start of the file: 12 + 8 = 20 when the format chunk comes first.
            formatTagAt = at + chunkHeaderBytes;
            formatSeen = true;
        } else if (formatSeen && std::memcmp(chunk, "data", 4) == 0) {
            // At 22050 Hz and 4 bytes a block the limit is 60 * 22050 * 4 = 5,292,000 bytes.
            const std::uint64_t mostBytes =
                std::uint64_t(maxSeconds) * format.rateHz * format.blockBytes;
            if (chunkBytes > mostBytes) {
                return "plays longer than 60 seconds";
            }
            // The walk ends at the first data chunk after the format; chunks behind it are not
            // examined.
            return nullptr;
        }
        // Chunks start at even offsets.
        at += chunkHeaderBytes + chunkBytes + (chunkBytes & 1u);
    }
    // Reached when fewer than 8 bytes are left, too few for another chunk header.
    return formatSeen ? "no data chunk after the format chunk" : "no format chunk";
}
