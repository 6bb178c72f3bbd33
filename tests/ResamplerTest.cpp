// ResamplerTest: a tone at any rate the sound gate accepts keeps its pitch, length and loudness.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Media.h"
#include "platform/audio/SoundLoader.h"
#include "platform/audio/WavHeader.h"
#include "support/LittleEndian.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double amplitude = 0.5;           // of full scale
constexpr double toneHz[2] = {1000, 1500};  // the left channel's, the right one's

// A WAV of `seconds` holding a sine of toneHz on each channel (a mono file
// holds the left one), at `rateHz`, in `bits` a sample.
std::string toneWav(std::uint32_t rateHz, std::uint16_t channels, std::uint16_t bits,
                    double seconds)
{
    const std::uint32_t frames = std::uint32_t(std::lround(seconds * rateHz));
    const std::uint16_t block = std::uint16_t(channels * bits / 8);
    std::string samples;
    // Each second holds whole periods of both tones, so later seconds repeat
    // the first (which keeps a long sound quick to make on a slow core).
    for (std::uint32_t frame = 0; frame < frames && frame < rateHz; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
            const double value = amplitude * std::sin(2 * pi * toneHz[channel] * frame / rateHz);
            if (bits == 8) {
                samples += char(std::lround(128 + 127 * value));
            } else {
                samples += little(std::uint32_t(std::lround(32767 * value)), 2);
            }
        }
    }
    const std::string second = samples;
    while (samples.size() < std::size_t(frames) * block) {
        samples += second.substr(0, std::size_t(frames) * block - samples.size());
    }
    const std::string body = "WAVE" + std::string("fmt ") + little(16) + little(1, 2) +
                             little(channels, 2) + little(rateHz) + little(rateHz * block) +
                             little(block, 2) + little(bits, 2) + "data" +
                             little(std::uint32_t(samples.size())) + samples;
    return "RIFF" + little(std::uint32_t(body.size())) + body;
}

// One channel of a loaded chunk, in the mixer's 16-bit stereo.
std::vector<double> channelOf(const Mix_Chunk& chunk, int channel)
{
    const auto* samples = reinterpret_cast<const Sint16*>(chunk.abuf);
    std::vector<double> out;
    for (std::size_t frame = 0; frame < chunk.alen / 4; ++frame) {
        out.push_back(samples[frame * 2 + channel] / 32768.0);
    }
    return out;
}

// The frequency of a tone in samples at `rateHz`: the rising zero crossings
// between the first and the last, each placed between its two samples.
double frequencyHz(const std::vector<double>& samples, double rateHz)
{
    double first = -1;
    double last = -1;
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            const double at = double(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    }
    return crossings < 2 ? 0 : (crossings - 1) * rateHz / (last - first);
}

// The root mean square of the samples away from both ends.
double middleRms(const std::vector<double>& samples)
{
    const std::size_t edge = samples.size() / 10;
    double sum = 0;
    for (std::size_t i = edge; i + edge < samples.size(); ++i) {
        sum += samples[i] * samples[i];
    }
    return std::sqrt(sum / double(samples.size() - 2 * edge));
}

struct ToneCase {
    std::uint32_t rateHz;
    std::uint16_t channels;
    std::uint16_t bits;
};

void PrintTo(const ToneCase& c, std::ostream* os)
{
    *os << c.rateHz << " Hz, " << c.channels << " channels, " << c.bits << " bits";
}

std::string caseName(const testing::TestParamInfo<ToneCase>& info)
{
    const ToneCase& c = info.param;
    return "At" + std::to_string(c.rateHz) + "Hz" + (c.channels == 1 ? "Mono" : "Stereo") +
           std::to_string(c.bits) + "Bits";
}

class ResamplerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
        ASSERT_TRUE(Media::openMixer());
    }
    void TearDown() override
    {
        Mix_CloseAudio();
        SDL_Quit();
    }

    static SoundHandle load(const std::string& bytes, std::string& reason)
    {
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        return SoundLoader::decode(data, bytes.size(), reason);
    }
};

class ResamplerTone : public ResamplerTest, public testing::WithParamInterface<ToneCase> {};

TEST_P(ResamplerTone, KeepsItsPitchItsLengthAndItsLoudness)
{
    const ToneCase& c = GetParam();
    std::string reason;
    const SoundHandle sound = load(toneWav(c.rateHz, c.channels, c.bits, 1.0), reason);
    ASSERT_NE(sound, nullptr) << reason;
    EXPECT_EQ(sound->alen, std::uint32_t(Media::frequencyHz) * 4) << "a second at the mixer's rate";
    for (int channel = 0; channel < 2; ++channel) {
        const std::vector<double> samples = channelOf(*sound, channel);
        const double expectedHz = toneHz[c.channels == 1 ? 0 : channel];
        EXPECT_NEAR(frequencyHz(samples, Media::frequencyHz), expectedHz, expectedHz / 100)
            << "channel " << channel;
        EXPECT_NEAR(middleRms(samples), amplitude / std::sqrt(2.0), 0.02 * amplitude)
            << "channel " << channel;
    }
}

// Every rate a common editor writes, with one of the odd ones the gate lets
// through too, each in the smallest and the largest samples.
const ToneCase toneCases[] = {
    {8000, 1, 8},    {8000, 2, 16},  {11025, 1, 8},  {11025, 2, 16}, {12000, 1, 16},
    {12000, 2, 8},   {16000, 1, 8},  {16000, 2, 16}, {22050, 1, 8},  {22050, 2, 16},
    {24000, 1, 16},  {24000, 2, 8},  {32000, 1, 8},  {32000, 2, 16}, {37800, 1, 16},
    {37800, 2, 8},   {44100, 1, 8},  {44100, 2, 16}, {48000, 1, 16}, {48000, 2, 16},
};

INSTANTIATE_TEST_SUITE_P(Rates, ResamplerTone, testing::ValuesIn(toneCases), caseName);

// The longest sound the gate accepts, at its fastest and at its slowest rate,
// is kept in exactly the playing time at the mixer's rate, 16-bit stereo.
TEST_F(ResamplerTest, TheLongestSoundIsKeptInTheMixersFormatAtMost)
{
    const std::uint32_t keptBytes = WavHeader::maxSeconds * std::uint32_t(Media::frequencyHz) *
                                    Media::outputChannels * 2;
    for (const ToneCase& c : {ToneCase{48000, 2, 16}, ToneCase{8000, 1, 8}}) {
        std::string reason;
        const std::string longest = toneWav(c.rateHz, c.channels, c.bits, WavHeader::maxSeconds);
        const SoundHandle sound = load(longest, reason);
        ASSERT_NE(sound, nullptr) << reason;
        EXPECT_EQ(sound->alen, keptBytes) << c.rateHz << " Hz";
    }
}

// A sound of a single frame comes out at least a frame long, with no tail
// of the filter's.
TEST_F(ResamplerTest, AOneFrameSoundIsAsShortAsItIs)
{
    using RateAndFrames = std::pair<std::uint32_t, std::uint32_t>;
    for (const auto& [rateHz, keptFrames] : {RateAndFrames{48000, 1}, RateAndFrames{8000, 3}}) {
        std::string reason;
        const SoundHandle sound = load(toneWav(rateHz, 2, 16, 1.0 / rateHz), reason);
        ASSERT_NE(sound, nullptr) << reason;
        EXPECT_EQ(sound->alen, keptFrames * 4) << rateHz << " Hz";
    }
}

}  // namespace
