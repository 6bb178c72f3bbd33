// BmpHeader: the checks a BMP file's headers must pass before the media layer parses it.
#pragma once

#include <cstddef>

class BmpHeader {
public:
    // Null when `bytes` start with headers the media layer can be trusted
    // with: the "BM" mark, a whole file header and information header, a
    // width and height from 1 to maxSidePixels, and 1, 4, 8, 16, 24 or 32
    // bits a pixel. Otherwise the reason, as a static text.
    static const char* check(const unsigned char* bytes, std::size_t size);

    // Far beyond any picture of the game, and small enough that width times
    // height times 4 bytes fits every size type the media layer uses.
    static constexpr long maxSidePixels = 4096;
};
