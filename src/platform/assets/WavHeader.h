// WavHeader: the checks a WAV file must pass before the mixer parses it.
#pragma once

#include <cstddef>

class WavHeader {
public:
    // Null when `bytes` hold a RIFF WAVE file the mixer can be trusted with:
    // every chunk fits the file, none ahead of the data has an odd size (the
    // mixer's loader ignores the pad byte), and a format chunk of at least 16 bytes,
    // followed by a data chunk, says plain PCM, 1 or 2 channels, 8 or 16 bits
    // a sample, 8000 to 48000 samples a second and the block size those make.
    // Otherwise the reason, as a static text.
    static const char* check(const unsigned char* bytes, std::size_t size);

    static constexpr unsigned lowestRateHz = 8000;
    static constexpr unsigned highestRateHz = 48000;
};
