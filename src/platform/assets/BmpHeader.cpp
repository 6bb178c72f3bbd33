// BmpHeader: refuses BMP headers whose sizes the media layer would not survive.
#include "platform/assets/BmpHeader.h"

#include <cstdint>

#include "platform/assets/LittleEndian.h"

namespace {

constexpr std::size_t fileHeaderBytes = 14;
// The oldest information header holds 16-bit sizes; every later one is at
// least 40 bytes with signed 32-bit sizes, and none is larger than 124.
constexpr std::uint32_t coreInfoBytes = 12;
constexpr std::uint32_t smallestInfoBytes = 40;
constexpr std::uint32_t largestInfoBytes = 124;

bool sideFits(long pixels)
{
    return pixels >= 1 && pixels <= BmpHeader::maxSidePixels;
}

}  // namespace

const char* BmpHeader::check(const unsigned char* bytes, std::size_t size)
{
    if (size < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
        return "File is not a Windows BMP file";
    }
    if (size < fileHeaderBytes + 4) {
        return "file is shorter than a BMP header";
    }
    const std::uint32_t infoBytes = LittleEndian::read32(bytes + fileHeaderBytes);
    if (infoBytes != coreInfoBytes && (infoBytes < smallestInfoBytes || infoBytes > largestInfoBytes)) {
        return "unknown BMP information header";
    }
    if (size < fileHeaderBytes + infoBytes) {
        return "file is shorter than a BMP header";
    }
    const unsigned char* info = bytes + fileHeaderBytes;
    long width = 0;
    long height = 0;
    unsigned bitsPerPixel = 0;
    if (infoBytes == coreInfoBytes) {
        width = LittleEndian::read16(info + 4);
        height = LittleEndian::read16(info + 6);
        bitsPerPixel = LittleEndian::read16(info + 10);
    } else {
        width = static_cast<std::int32_t>(LittleEndian::read32(info + 4));
        height = static_cast<std::int32_t>(LittleEndian::read32(info + 8));
        bitsPerPixel = LittleEndian::read16(info + 14);
    }
    // The media layer builds a surface of any depth it is given; one of 256
    // bits a pixel crashed the conversion to the display format.
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 &&
        bitsPerPixel != 24 && bitsPerPixel != 32) {
        return "bits per pixel not 1, 4, 8, 16, 24 or 32";
    }
    // A negative height (rows stored top down) is valid BMP, but no picture of
    // the game is stored so, and the media layer mishandles the extremes.
    if (!sideFits(width) || !sideFits(height)) {
        return "picture width or height is zero, negative or above 4096 pixels";
    }
    return nullptr;
}
