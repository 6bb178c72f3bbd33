// WavHeaderTest: the sound gate on headers that only differ from the real ones where the mixer's loader goes wrong, or where a user's editor differs.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Media.h"
#include "platform/audio/SoundLoader.h"
#include "platform/audio/WavHeader.h"
#include "support/LittleEndian.h"

namespace {

const char* check(const std::string& bytes)
{
    WavHeader header;
    return header.read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string realSound(const char* name)
{
    std::ifstream in(std::string(ORBITRAX_SOURCE_DIR "/sounds/") + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The real laser sound: a format chunk at 12, its data chunk at 36.
std::string laser()
{
    return realSound("laser.wav");
}

TEST(WavHeaderTest, TheRealSoundPasses)
{
    const std::string bytes = laser();
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(check(bytes), nullptr);
}

// Found by fuzzing: a chunk of odd size ahead of the data. The format pads
// it with one byte; the media layer's loader reads the next chunk header one
// byte early and took its size from sample bytes (a 3 GB allocation).
TEST(WavHeaderTest, OddSizedChunkAheadOfTheDataIsRefused)
{
    std::string bytes = laser();
    const unsigned dataBytes = unsigned(bytes.size()) - 44;
    // "LIST" of 3 bytes and its pad byte, then the data chunk 12 bytes shorter.
    bytes.replace(36, 20, "LIST" + little(3) + std::string("abc\0", 4) + "data" +
                              little(dataBytes - 12));
    ASSERT_EQ(check(bytes.substr(0, 36) + "LIST" + little(4) + std::string("abcd", 4) + "data" +
                    little(dataBytes - 12) + bytes.substr(56)),
              nullptr)
        << "the same file with an even chunk passes";
    EXPECT_NE(check(bytes), nullptr);
}

// A sound as an editor writes it: by default plain PCM, 16-bit mono at
// 22050 Hz, with `seconds` of silence.
struct Sound {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rateHz = 22050;
    std::uint16_t bits = 16;
    bool extensible = false;              // the 40-byte extensible format chunk
    std::uint16_t validBits = 0;          // 0: the same as bits
    std::string subformat = std::string("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);
    double seconds = 0.1;
    std::uint32_t dataBytesChange = 0;    // added to the data chunk's size field only

    std::string bytes() const
    {
        const std::uint16_t block = std::uint16_t(channels * bits / 8);
        std::string format = little(extensible ? 0xFFFE : tag, 2) + little(channels, 2) + little(rateHz) +
                             little(rateHz * block) + little(block, 2) + little(bits, 2);
        if (extensible) {
            format += little(22, 2) + little(validBits ? validBits : bits, 2) + little(channels == 2 ? 3 : 4) +
                      subformat;
        }
        const std::uint32_t dataBytes = std::uint32_t(seconds * rateHz) * block;
        const std::string body = "WAVE" + std::string("fmt ") + little(std::uint32_t(format.size())) + format +
                                 "data" + little(dataBytes + dataBytesChange) + std::string(dataBytes, '\0');
        return "RIFF" + little(std::uint32_t(body.size())) + body;
    }
};

struct SoundCase {
    const char* name;
    Sound sound;
    const char* reason;  // part of the refusal; null when the sound passes
};

void PrintTo(const SoundCase& c, std::ostream* os)
{
    *os << c.name;
}

Sound with(void (*change)(Sound&))
{
    Sound sound;
    change(sound);
    return sound;
}

class WavFormatCase : public testing::TestWithParam<SoundCase> {};

TEST_P(WavFormatCase, PassesOrIsRefusedWithItsReason)
{
    const SoundCase& c = GetParam();
    const char* refused = check(c.sound.bytes());
    if (!c.reason) {
        EXPECT_EQ(refused, nullptr) << refused;
    } else {
        ASSERT_NE(refused, nullptr);
        EXPECT_NE(std::string(refused).find(c.reason), std::string::npos) << refused;
    }
}

const SoundCase formatCases[] = {
    {"Plain", Sound{}, nullptr},
    {"ExtensiblePcm16Stereo", with([](Sound& s) { s.extensible = true; s.channels = 2; }), nullptr},
    {"ExtensiblePcm8", with([](Sound& s) { s.extensible = true; s.bits = 8; }), nullptr},
    {"ExtensibleFloat",
     with([](Sound& s) { s.extensible = true; s.bits = 32; s.subformat[0] = 3; }), "not plain PCM"},
    {"ExtensiblePaddedSamples", with([](Sound& s) { s.extensible = true; s.validBits = 12; }), "padding bits"},
    {"Pcm24Bits", with([](Sound& s) { s.bits = 24; }), "not 8 or 16 bits"},
    {"Float32Bits", with([](Sound& s) { s.tag = 3; s.bits = 32; }), "not plain PCM"},
    {"At96000Hz", with([](Sound& s) { s.rateHz = 96000; }), "outside 8000 to 48000"},
    // The bound is playing time, whatever the rate: the mixer keeps every
    // sound at its own 22050 Hz stereo.
    {"SixtySecondsAt48000HzStereo", with([](Sound& s) { s.rateHz = 48000; s.channels = 2; s.seconds = 60; }), nullptr},
    {"SixtySecondsAt8000HzMono8Bits", with([](Sound& s) { s.rateHz = 8000; s.bits = 8; s.seconds = 60; }), nullptr},
    {"ThreeMinutesAt44100Hz", with([](Sound& s) { s.rateHz = 44100; s.channels = 2; s.seconds = 180; }),
     "longer than 60 seconds"},
    {"JustOverSixtySecondsAt8000Hz", with([](Sound& s) { s.rateHz = 8000; s.seconds = 60.001; }),
     "longer than 60 seconds"},
    {"DataSizePastTheFile", with([](Sound& s) { s.dataBytesChange = 2; }), "chunk size does not fit"},
};

INSTANTIATE_TEST_SUITE_P(Formats, WavFormatCase, testing::ValuesIn(formatCases),
                         [](const testing::TestParamInfo<SoundCase>& info) {
                             return std::string(info.param.name);
                         });

// Headers the mixer does not survive, or would load as noise, patched into
// the real alien loop: the format chunk's tag is at offset 20, the channels
// at 22, the rate at 24, the block size at 32, and the data chunk's size at 40.
struct PatchCase {
    const char* name;
    std::vector<std::pair<std::size_t, std::string>> patches;
};

void PrintTo(const PatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class PatchedAlienLoop : public testing::TestWithParam<PatchCase> {};

TEST_P(PatchedAlienLoop, IsRefused)
{
    std::string bytes = realSound("aliensound.wav");
    ASSERT_EQ(check(bytes), nullptr) << "the real file passes";
    for (const auto& [offset, patch] : GetParam().patches) {
        bytes.replace(offset, patch.size(), patch);
    }
    EXPECT_NE(check(bytes), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, PatchedAlienLoop,
    testing::Values(PatchCase{"At1Hz", {{24, little(1)}}}, PatchCase{"At2Hz", {{24, little(2)}}},
                    PatchCase{"At7Hz", {{24, little(7)}}}, PatchCase{"At2To31Hz", {{24, little(0x80000000u)}}},
                    PatchCase{"At96000Hz", {{24, little(96000)}}}, PatchCase{"NoChannels", {{22, little(0, 2)}}},
                    PatchCase{"SixChannels", {{22, little(6, 2)}}}, PatchCase{"Bits12", {{34, little(12, 2)}}},
                    PatchCase{"AdpcmBlockSizeZero", {{20, little(2, 2)}, {32, little(0, 2)}}},
                    PatchCase{"BlockSizeWrong", {{32, little(4, 2)}}},
                    PatchCase{"FormatChunkShort", {{16, little(8)}}},
                    PatchCase{"DataLongerThanFile", {{40, little(0x7FFFFFF0u)}}}),
    [](const testing::TestParamInfo<PatchCase>& info) { return std::string(info.param.name); });

// A complete MS ADPCM header (7 coefficient pairs) with a block size of 0,
// which the loader divides by.
TEST(WavHeaderTest, AdpcmWithItsCoefficientsAndBlockSizeZeroIsRefused)
{
    std::string adpcm = std::string("WAVE") + "fmt " + little(50) + little(2, 2) + little(1, 2) +
                        little(22050) + little(11025) + little(0, 2) + little(4, 2) +
                        little(32, 2) + little(500, 2) + little(7, 2);
    for (const int coefficient : {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232}) {
        adpcm += little(std::uint32_t(coefficient), 2);
    }
    adpcm += "data" + little(256) + std::string(256, '\x11');
    EXPECT_NE(check("RIFF" + little(std::uint32_t(adpcm.size())) + adpcm), nullptr);
}

// Plain PCM in the extensible wrapper, as many editors save it, plays the
// same samples as the plain file.
TEST(WavHeaderTest, ExtensiblePcmLoadsLikeThePlainFile)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
    ASSERT_TRUE(Media::openMixer());
    Sound plain;
    plain.seconds = 0.5;
    Sound wrapped = plain;
    wrapped.extensible = true;
    std::string reason;
    const std::string plainBytes = plain.bytes();
    const std::string wrappedBytes = wrapped.bytes();
    SoundHandle fromPlain = SoundLoader::decode(reinterpret_cast<const unsigned char*>(plainBytes.data()),
                                        plainBytes.size(), reason);
    SoundHandle fromWrapped = SoundLoader::decode(reinterpret_cast<const unsigned char*>(wrappedBytes.data()),
                                          wrappedBytes.size(), reason);
    ASSERT_NE(fromPlain, nullptr) << reason;
    ASSERT_NE(fromWrapped, nullptr) << reason;
    EXPECT_EQ(fromWrapped->alen, fromPlain->alen);
    EXPECT_GT(fromPlain->alen, 0u);
    fromPlain.reset();
    fromWrapped.reset();
    Mix_CloseAudio();
    SDL_Quit();
}

}  // namespace
