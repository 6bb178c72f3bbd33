// orbitrax-pictures565: rewrites 24-bit BMP pictures in the handheld screen's 16-bit 5-6-5 format.
//
// Usage: orbitrax-pictures565 IN.bmp OUT.bmp
//
// The device bundle carries its pictures this way, so that loading one is a
// plain copy into the 16-bit frame instead of a conversion at every start.
// Each channel keeps its top bits, as the program's own conversion keeps
// them, so the frames drawn from either file are the same. The output is a
// 40-byte information header with BI_BITFIELDS masks (red 0xF800, green
// 0x07E0, blue 0x001F) and rows stored bottom up as in the input. Only what
// the game's pictures are is read: uncompressed 24-bit pictures with a 40-byte
// information header; anything else is refused with its reason.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr std::size_t fileHeaderBytes = 14;
constexpr std::uint32_t infoBytes = 40;
constexpr std::uint32_t maskBytes = 12;
constexpr std::uint32_t bitFields = 3;
constexpr long maxSidePixels = 4096;

std::uint32_t read32(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
           std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

std::uint16_t read16(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void put16(std::vector<unsigned char>& out, std::uint32_t value)
{
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void put32(std::vector<unsigned char>& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

std::size_t rowBytes(long width, unsigned bitsPerPixel)
{
    return (std::size_t(width) * bitsPerPixel + 31) / 32 * 4;
}

// The 5-6-5 file of the 24-bit picture in `in`, or empty with `reason` set.
std::vector<unsigned char> convert(const std::vector<unsigned char>& in, std::string& reason)
{
    if (in.size() < fileHeaderBytes + infoBytes || in[0] != 'B' || in[1] != 'M') {
        reason = "not a BMP file";
        return {};
    }
    const std::uint32_t pixelOffset = read32(in, 10);
    const long width = static_cast<std::int32_t>(read32(in, 18));
    const long height = static_cast<std::int32_t>(read32(in, 22));
    if (read32(in, fileHeaderBytes) != infoBytes || read16(in, 28) != 24 || read32(in, 30) != 0) {
        reason = "not an uncompressed 24-bit BMP with a 40-byte information header";
        return {};
    }
    if (width < 1 || height < 1 || width > maxSidePixels || height > maxSidePixels) {
        reason = "width or height not from 1 to 4096 pixels";
        return {};
    }
    const std::size_t inRow = rowBytes(width, 24);
    if (pixelOffset < fileHeaderBytes + infoBytes || pixelOffset > in.size() ||
        inRow * std::size_t(height) > in.size() - pixelOffset) {
        reason = "pixel rows lie outside the file";
        return {};
    }

    const std::size_t outRow = rowBytes(width, 16);
    const std::uint32_t outOffset = fileHeaderBytes + infoBytes + maskBytes;
    const std::uint32_t imageBytes = static_cast<std::uint32_t>(outRow * std::size_t(height));
    std::vector<unsigned char> out;
    out.reserve(outOffset + imageBytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, outOffset + imageBytes);
    put32(out, 0);  // reserved
    put32(out, outOffset);
    put32(out, infoBytes);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);  // planes
    put16(out, 16);
    put32(out, bitFields);
    put32(out, imageBytes);
    put32(out, read32(in, 38));  // pixels a metre, as the input says
    put32(out, read32(in, 42));
    put32(out, 0);  // colours used
    put32(out, 0);  // colours important
    put32(out, 0xF800);
    put32(out, 0x07E0);
    put32(out, 0x001F);
    for (long row = 0; row < height; ++row) {
        const unsigned char* pixel = &in[pixelOffset + std::size_t(row) * inRow];
        for (long column = 0; column < width; ++column, pixel += 3) {
            // Stored blue, green, red.
            put16(out, std::uint32_t(pixel[2] >> 3) << 11 | std::uint32_t(pixel[1] >> 2) << 5 |
                           std::uint32_t(pixel[0] >> 3));
        }
        for (std::size_t pad = std::size_t(width) * 2; pad < outRow; ++pad) {
            out.push_back(0);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: orbitrax-pictures565 IN.bmp OUT.bmp\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<unsigned char> in((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
    if (!file.good() && !file.eof()) {
        std::fprintf(stderr, "orbitrax-pictures565: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string reason;
    const std::vector<unsigned char> out = convert(in, reason);
    if (out.empty()) {
        std::fprintf(stderr, "orbitrax-pictures565: %s: %s\n", argv[1], reason.c_str());
        return 1;
    }
    std::ofstream written(argv[2], std::ios::binary | std::ios::trunc);
    written.write(reinterpret_cast<const char*>(out.data()),
                  static_cast<std::streamsize>(out.size()));
    written.close();
    if (!written) {
        std::fprintf(stderr, "orbitrax-pictures565: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
