// WavHeader: the checks a WAV file must pass before the mixer parses it.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstddef>

class WavHeader {
public:
    // Null when `bytes` hold a RIFF WAVE file the mixer can be trusted with:
    // every chunk fits the file, none ahead of the data has an odd size (the
    // mixer's loader ignores the pad byte), and a format chunk of at least 16
    // bytes, followed by a data chunk, says plain PCM (by its own tag or
    // inside the extensible format), 1 or 2 channels, 8 or 16 bits a sample,
    // 8000 to 48000 samples a second and the block size those make, and the
    // data plays at most maxSeconds. Otherwise the reason, as a static text.
    // On success the fields say where the format's tag lies.
    const char* read(const unsigned char* bytes, std::size_t size);

    // The offset of the format chunk's tag, and whether it names the
    // extensible format, which the mixer's loader does not know: a copy with
    // the plain PCM tag there plays the same samples.
    std::size_t formatTagAt = 0;
    bool extensible = false;

    static constexpr unsigned lowestRateHz = 8000;
    static constexpr unsigned highestRateHz = 48000;
    // Every sound is kept whole, resampled to the mixer's 22050 Hz, 16-bit
    // stereo: at most 60 s is 5,292,000 bytes a sound, whatever the file holds.
    static constexpr unsigned maxSeconds = 60;
};
