// BmpHeader: the checks a BMP file's headers must pass before the media layer parses it.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstddef>
#include <cstdint>

class BmpHeader {
public:
    // Null when `bytes` start with headers the media layer can be trusted
    // with: the "BM" mark, a whole file header and information header, a
    // width and height from 1 to maxSidePixels, 1, 4, 8, 16, 24 or 32 bits a
    // pixel and no compression; a colour table whose entry count fits the
    // depth; bit-field masks, where the media layer reads them, that lie in
    // the file, are non-zero, fit the depth and do not overlap; and pixel
    // data that starts after the headers, masks and colour table and whose
    // rows fit in the file. Otherwise the reason, as a static text. On
    // success the fields describe the picture. A 16-bit picture without
    // compression is 5-5-5 whatever lies between its header and its pixels,
    // so nothing there is looked at: the loader hands the media layer those
    // masks (fiveFiveFive()).
    const char* read(const unsigned char* bytes, std::size_t size);

    // Whether the picture read is 16 bits a pixel without compression, whose
    // colours the format defines as 5 bits each of red, green and blue.
    bool fiveFiveFive() const { return bitsPerPixel == 16 && compression == noCompression; }

    long width = 0;   // pixels
    long height = 0;  // pixels
    unsigned bitsPerPixel = 0;
    std::uint32_t compression = 0;   // 0 none, 3 bit-field masks
    std::uint32_t infoBytes = 0;     // size of the information header
    std::uint32_t pixelOffset = 0;   // bytes from the start of the file
    std::uint32_t paletteBytes = 0;  // the colour table the file holds

    // Far beyond any picture of the game, and small enough that width times
    // height times 4 bytes fits every size type the media layer uses.
    static constexpr long maxSidePixels = 4096;
    static constexpr std::size_t fileHeaderBytes = 14;
    // The information header the media layer reads a colour table after.
    static constexpr std::uint32_t classicInfoBytes = 40;
    static constexpr std::uint32_t noCompression = 0;
    static constexpr std::uint32_t bitFields = 3;
};
