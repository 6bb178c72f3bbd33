// WavHeaderTest: the sound gate on headers that only differ from the real ones where the mixer's loader goes wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/assets/WavHeader.h"

namespace {

std::string little32(unsigned value)
{
    std::string field;
    for (int i = 0; i < 4; ++i) {
        field += char((value >> (8 * i)) & 0xFF);
    }
    return field;
}

const char* check(const std::string& bytes)
{
    return WavHeader::check(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// The real laser sound: a format chunk at 12, its data chunk at 36.
std::string laser()
{
    std::ifstream in(ORBITRAX_SOURCE_DIR "/sounds/laser.wav", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
    bytes.replace(36, 20, "LIST" + little32(3) + std::string("abc\0", 4) + "data" +
                              little32(dataBytes - 12));
    ASSERT_EQ(check(bytes.substr(0, 36) + "LIST" + little32(4) + std::string("abcd", 4) + "data" +
                    little32(dataBytes - 12) + bytes.substr(56)),
              nullptr)
        << "the same file with an even chunk passes";
    EXPECT_NE(check(bytes), nullptr);
}

}  // namespace
