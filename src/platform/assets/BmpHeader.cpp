// BmpHeader: refuses headers whose sizes, offsets or masks the media layer would not survive.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/assets/BmpHeader.h"

#include "platform/assets/LittleEndian.h"

namespace {

// The oldest information header holds 16-bit sizes; every later one is at
// least 40 bytes with signed 32-bit sizes, and none is larger than 124.
constexpr std::uint32_t coreInfoBytes = 12;
constexpr std::uint32_t largestInfoBytes = 124;
constexpr std::size_t maskBytes = 12;  // red, green and blue

bool sideFits(long pixels)
{
    return pixels >= 1 && pixels <= BmpHeader::maxSidePixels;
}

const char* checkMasks(const unsigned char* masks, unsigned bitsPerPixel, bool zeroMeansDefault)
{
    const std::uint32_t red = LittleEndian::read32(masks);
    const std::uint32_t green = LittleEndian::read32(masks + 4);
    const std::uint32_t blue = LittleEndian::read32(masks + 8);
    if (zeroMeansDefault && red == 0 && green == 0 && blue == 0) {
        return nullptr;
    }
    if (red == 0 || green == 0 || blue == 0) {
        return "a colour mask is zero";
    }
    const std::uint64_t depth = (std::uint64_t(1) << bitsPerPixel) - 1;
    if ((red | green | blue) > depth) {
        return "a colour mask does not fit the bits per pixel";
    }
    if ((red & green) != 0 || (red & blue) != 0 || (green & blue) != 0) {
        return "colour masks overlap";
    }
    return nullptr;
}

}  // namespace

const char* BmpHeader::read(const unsigned char* bytes, std::size_t size)
{
    if (size < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
        return "File is not a Windows BMP file";
    }
    if (size < fileHeaderBytes + 4) {
        return "file is shorter than a BMP header";
    }
    infoBytes = LittleEndian::read32(bytes + fileHeaderBytes);
    if (infoBytes != coreInfoBytes
        && (infoBytes < classicInfoBytes || infoBytes > largestInfoBytes)) {
        return "unknown BMP information header";
    }
    if (size < fileHeaderBytes + infoBytes) {
        return "file is shorter than a BMP header";
    }
    pixelOffset = LittleEndian::read32(bytes + 10);
    const unsigned char* info = bytes + fileHeaderBytes;
    compression = noCompression;
    std::uint32_t coloursUsed = 0;
    std::uint32_t paletteEntryBytes = 4;
    if (infoBytes == coreInfoBytes) {
        width = LittleEndian::read16(info + 4);
        height = LittleEndian::read16(info + 6);
        bitsPerPixel = LittleEndian::read16(info + 10);
        paletteEntryBytes = 3;
    } else {
        width = static_cast<std::int32_t>(LittleEndian::read32(info + 4));
        height = static_cast<std::int32_t>(LittleEndian::read32(info + 8));
        bitsPerPixel = LittleEndian::read16(info + 14);
        compression = LittleEndian::read32(info + 16);
        coloursUsed = LittleEndian::read32(info + 32);
    }
    // The media layer builds a surface of any depth it is given, and one of
    // 256 bits a pixel would crash its conversion to the display format.
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 &&
        bitsPerPixel != 24 && bitsPerPixel != 32) {
        return "bits per pixel not 1, 4, 8, 16, 24 or 32";
    }
    // A negative height (rows stored top down) is valid BMP, but no picture of
    // the game is stored so, and the media layer mishandles the extremes.
    if (!sideFits(width) || !sideFits(height)) {
        return "picture width or height is zero, negative or above 4096 pixels";
    }
    if (compression != noCompression && compression != bitFields) {
        return "compressed BMP files are not supported";
    }
    const bool trueColour = bitsPerPixel == 16 || bitsPerPixel == 32;
    if (compression == bitFields && !trueColour) {
        return "bit-field masks need 16 or 32 bits per pixel";
    }

    // Whatever the header's size, the media layer reads 40 bytes of it, and
    // at 16 and 32 bits the three masks right after those when the pixels do
    // not follow the header directly.
    std::size_t headersEnd = fileHeaderBytes + infoBytes;
    const std::size_t masksAt =
        fileHeaderBytes + (infoBytes < classicInfoBytes ? infoBytes : classicInfoBytes);
    if (trueColour && !fiveFiveFive() && (compression == bitFields || pixelOffset != headersEnd)) {
        if (size < masksAt + maskBytes) {
            return "colour masks lie past the end of the file";
        }
        const bool zeroMeansDefault = compression != bitFields;
        if (const char* refused = checkMasks(bytes + masksAt, bitsPerPixel, zeroMeansDefault)) {
            return refused;
        }
        if (masksAt + maskBytes > headersEnd) {
            headersEnd = masksAt + maskBytes;
        }
    }

    paletteBytes = 0;
    if (bitsPerPixel <= 8) {
        const std::uint32_t entries = std::uint32_t(1) << bitsPerPixel;
        if (coloursUsed > entries) {
            return "colour table larger than the bits per pixel allow";
        }
        paletteBytes = (coloursUsed != 0 ? coloursUsed : entries) * paletteEntryBytes;
    }
    if (pixelOffset < headersEnd + paletteBytes) {
        return "pixel data starts inside the headers or colour table";
    }
    const std::uint64_t rowBytes = (std::uint64_t(width) * bitsPerPixel + 31) / 32 * 4;
    if (pixelOffset > size || rowBytes * std::uint64_t(height) > size - pixelOffset) {
        return "pixel rows lie past the end of the file";
    }
    return nullptr;
}
