// Audio: mixing, fades, levelling and the WAV writer.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "Audio.h"

#include "Bytes.h"

namespace audio {

// Works on whole mono tracks of 32-bit samples and turns the finished sound into a WAV file.
// mixInto sums without clipping, so a mix may rise above full scale until level scales the loudest
// sample to a chosen peak and narrows to 16 bits. fadeEdges changes a track in place, and writeWav
// takes only the 16-bit samples that level produces.
void mixInto(Track& target, const Track& source, int at)
{
    if (target.size() < static_cast<size_t>(at) + source.size()) {
        target.resize(static_cast<size_t>(at) + source.size(), 0);
    }
    for (size_t i = 0; i < source.size(); ++i) {
        target[static_cast<size_t>(at) + i] += source[i];
    }
}

void fadeEdges(Track& track, int inMs, int outMs)
{
    const int n = static_cast<int>(track.size());
    const int in = samplesFor(inMs);
    const int out = samplesFor(outMs);
    for (int i = 0; i < n; ++i) {
        int32_t gain = fixed::one;
        if (i < in) {
            gain = rise(i, in);
        }
        // Where both fades overlap in a short track, the gains multiply. With n = 100 and out = 10
        // the fall starts at i = 90 and reaches 0 at i = 99.
        if (i >= n - out) {
            gain = fixed::mulQ15(gain, fall(i - (n - out), out));
        }
        track[static_cast<size_t>(i)] = fixed::mulQ15(track[static_cast<size_t>(i)], gain);
    }
}

std::vector<int16_t> level(const Track& track, int32_t peak)
{
    // Starting at 1 keeps the division below defined for an empty or silent track.
    int64_t loudest = 1;
    for (int32_t s : track) {
        const int64_t a = s < 0 ? -int64_t(s) : s;
        if (a > loudest) {
            loudest = a;
        }
    }
    std::vector<int16_t> out;
    out.reserve(track.size());
    for (int32_t s : track) {
        // The product needs 64 bits. With loudest 60000 and peak 30000, a sample of -60000 becomes
        // -30000.
        int64_t v = int64_t(s) * peak / loudest;
        v = v > 32767 ? 32767 : v < -32768 ? -32768 : v;
        out.push_back(static_cast<int16_t>(v));
    }
    return out;
}

bool writeWav(const std::string& path, const std::vector<int16_t>& interleaved, int channels)
{
    constexpr uint16_t bitsPerSample = 16;
    const uint16_t blockAlign = static_cast<uint16_t>(channels * bitsPerSample / 8);
    const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size()) * 2;
    Bytes out;
    out.text("RIFF");
    // The size counts all that follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of
    // data header, then the samples.
    out.u32(36 + dataBytes);
    out.text("WAVE");
    out.text("fmt ");
    out.u32(16);  // PCM format chunk size
    out.u16(1);   // PCM
    out.u16(static_cast<uint16_t>(channels));
    out.u32(sampleRate);
    out.u32(static_cast<uint32_t>(sampleRate) * blockAlign);
    out.u16(blockAlign);
    out.u16(bitsPerSample);
    out.text("data");
    out.u32(dataBytes);
    for (int16_t s : interleaved) {
        out.s16(s);
    }
    return out.save(path);
}

}  // namespace audio
