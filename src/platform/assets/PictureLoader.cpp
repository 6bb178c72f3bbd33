// PictureLoader: the single picture-loading path of the program.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/assets/PictureLoader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/assets/AssetFile.h"
#include "platform/display/Display.h"
#include "platform/draw/Drawing.h"

namespace {

void writeLittle32(unsigned char* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// The media layer reads a colour table right after the first 40 bytes of the
// information header, whatever its size: behind a larger header (as image
// editors write by default) it would take header fields for colours and draw
// the picture black. The copy has the 40-byte header, whose fields are the same,
// and everything after the header moved up to meet it.
std::string withClassicHeader(const unsigned char* bytes, std::size_t size, const BmpHeader& header)
{
    const std::size_t cut = header.infoBytes - BmpHeader::classicInfoBytes;
    const std::size_t kept = BmpHeader::fileHeaderBytes + BmpHeader::classicInfoBytes;
    std::string copy(reinterpret_cast<const char*>(bytes), kept);
    copy.append(reinterpret_cast<const char*>(bytes) + kept + cut, size - kept - cut);
    unsigned char* start = reinterpret_cast<unsigned char*>(&copy[0]);
    writeLittle32(start + 10, header.pixelOffset - static_cast<std::uint32_t>(cut));
    writeLittle32(start + BmpHeader::fileHeaderBytes, BmpHeader::classicInfoBytes);
    return copy;
}

// A 16-bit picture without compression is 5-5-5 by the format, but the media
// layer reads masks after the header's first 40 bytes wherever the pixels do
// not follow the header at once, and takes masks of zero for its own 16-bit
// default, 5-6-5. The copy has a 40-byte header that names 5-5-5 masks, the
// masks, and the pixel rows right after them.
std::string withFiveFiveFiveMasks(const unsigned char* bytes, const BmpHeader& header)
{
    constexpr std::uint32_t masks[] = {0x7C00, 0x03E0, 0x001F};  // red, green, blue
    const std::uint32_t pixelsAt = BmpHeader::fileHeaderBytes + BmpHeader::classicInfoBytes
                                   + static_cast<std::uint32_t>(sizeof masks);
    const std::size_t rowBytes = (static_cast<std::size_t>(header.width) * 16 + 31) / 32 * 4;
    const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(header.height);
    std::string copy(pixelsAt, '\0');
    unsigned char* start = reinterpret_cast<unsigned char*>(&copy[0]);
    start[0] = 'B';
    start[1] = 'M';
    writeLittle32(start + 2, static_cast<std::uint32_t>(pixelsAt + pixelBytes));
    writeLittle32(start + 10, pixelsAt);
    unsigned char* info = start + BmpHeader::fileHeaderBytes;
    writeLittle32(info, BmpHeader::classicInfoBytes);
    writeLittle32(info + 4, static_cast<std::uint32_t>(header.width));
    writeLittle32(info + 8, static_cast<std::uint32_t>(header.height));
    info[12] = 1;  // one plane
    info[14] = 16;
    writeLittle32(info + 16, BmpHeader::bitFields);
    for (int i = 0; i < 3; ++i) {
        writeLittle32(info + BmpHeader::classicInfoBytes + 4 * i, masks[i]);
    }
    copy.append(reinterpret_cast<const char*>(bytes) + header.pixelOffset, pixelBytes);
    return copy;
}

// Reads the file whole, or stops the program naming it.
void readFile(const char* path, std::size_t maxBytes, std::string& bytes)
{
    std::string reason;
    if (!AssetFile::read(path, maxBytes, bytes, reason)) {
        PictureLoader::fail(path, reason.c_str());
    }
}

SDL_Surface* decodeOrFail(const char* path, const std::string& bytes, long maxWidth, long maxHeight)
{
    std::string reason;
    SDL_Surface* picture =
        PictureLoader::decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                              reason, maxWidth, maxHeight);
    if (!picture) {
        PictureLoader::fail(path, reason.c_str());
    }
    return picture;
}

}  // namespace

std::size_t PictureLoader::maxFileBytes(long width, long height)
{
    const long side = BmpHeader::maxSidePixels;
    return std::size_t(std::min(width, side)) * std::size_t(std::min(height, side)) * 4u
           + headroomBytes;
}

SDL_Surface* PictureLoader::load(const char* path)
{
    std::string bytes;
    readFile(path, maxFileBytes(maxPictureWidth, maxPictureHeight), bytes);
    return decodeOrFail(path, bytes, maxPictureWidth, maxPictureHeight);
}

SDL_Surface* PictureLoader::loadSheet(const char* path, unsigned columns, unsigned rows)
{
    const long most = BmpHeader::maxSidePixels;
    const long screenWidth = Display::frameWidth;
    const long screenHeight = Display::frameHeight;
    const long sheetWidth = columns == 0 ? most : std::min(most, long(columns) * screenWidth);
    const long sheetHeight = rows == 0 ? most : std::min(most, long(rows) * screenHeight);
    std::string bytes;
    readFile(path, maxFileBytes(sheetWidth, sheetHeight), bytes);
    BmpHeader header;
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (columns != 0 && rows != 0 && header.read(data, bytes.size()) == nullptr) {
        const long frameWidth = header.width / long(columns);
        const long frameHeight = header.height / long(rows);
        if (frameWidth > screenWidth || frameHeight > screenHeight) {
            char reason[128];
            std::snprintf(reason, sizeof reason,
                          "frames of %ld x %ld pixels are larger than the %ld x %ld screen",
                          frameWidth, frameHeight, screenWidth, screenHeight);
            fail(path, reason);
        }
    }
    return decodeOrFail(path, bytes, most, most);
}

SDL_Surface* PictureLoader::decode(const unsigned char* bytes, std::size_t size,
                                   std::string& reason, long maxWidth, long maxHeight)
{
    BmpHeader header;
    if (const char* refused = header.read(bytes, size)) {
        reason = refused;
        return nullptr;
    }
    if (header.width > maxWidth || header.height > maxHeight) {
        reason = "picture larger than " + std::to_string(maxWidth) + " x " +
                 std::to_string(maxHeight) + " pixels";
        return nullptr;
    }
    std::string rewritten;
    if (header.bitsPerPixel <= 8 && header.infoBytes > BmpHeader::classicInfoBytes) {
        rewritten = withClassicHeader(bytes, size, header);
    } else if (header.fiveFiveFive()) {
        rewritten = withFiveFiveFiveMasks(bytes, header);
    }
    if (!rewritten.empty()) {
        bytes = reinterpret_cast<const unsigned char*>(rewritten.data());
        size = rewritten.size();
    }
    SDL_RWops* memory = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    SDL_Surface* loaded = memory ? SDL_LoadBMP_RW(memory, 1) : nullptr;
    if (!loaded) {
        reason = SDL_GetError();
        return nullptr;
    }
    if (PictureConverter::inFrameFormat(loaded)) {
        return loaded;
    }
    SDL_Surface* converted = PictureConverter::toFrame(loaded);
    SDL_FreeSurface(loaded);
    if (!converted) {
        reason = SDL_GetError();
    }
    return converted;
}

void PictureLoader::fail(const char* path, const char* reason)
{
    std::fprintf(stderr, "Orbitrax: cannot load picture \"%s\": %s\n", path, reason);
    std::fflush(stderr);
    std::exit(1);
}
