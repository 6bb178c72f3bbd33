// BmpHeaderTest: the picture gate on headers that differ from a sound picture only where the media layer goes wrong.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/assets/BmpHeader.h"
#include "platform/assets/PictureLoader.h"
#include "support/LittleEndian.h"
#include "support/Video.h"

namespace {

const char* check(const std::string& bytes)
{
    BmpHeader header;
    return header.read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// A picture as an image editor writes it, with every field at hand: by
// default a 5 x 3 picture of 24 bits with the 40-byte header.
struct Picture {
    std::uint32_t infoBytes = 40;
    std::int32_t width = 5;
    std::int32_t height = 3;
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    // Red, green and blue masks: in the header from 52 bytes on, otherwise
    // after it when compression says bit fields.
    std::vector<std::uint32_t> masks = {};
    int paletteEntries = -1;  // -1: as many as the depth has
    long offsetChange = 0;    // added to the true pixel offset
    long missingBytes = 0;    // cut from the end of the file
    std::string gap;          // bytes between the masks or colour table and the pixels
    std::string pixels;       // the pixel rows; empty: every byte 0x11

    std::string bytes() const
    {
        std::string info = little(infoBytes) + little(std::uint32_t(width)) +
                           little(std::uint32_t(height)) + little(1, 2) + little(bits, 2) +
                           little(compression) + little(0) + little(2835) + little(2835) +
                           little(coloursUsed) + little(0);
        std::string afterHeader;
        for (std::uint32_t mask : masks) {
            (infoBytes >= 52 ? info : afterHeader) += little(mask);
        }
        info.resize(infoBytes, '\0');
        const int entries = paletteEntries >= 0 ? paletteEntries : bits <= 8 ? 1 << bits : 0;
        for (int i = 0; i < entries; ++i) {
            afterHeader += little(0x00102030u * std::uint32_t(i % 8));
        }
        const std::size_t rowBytes = (std::size_t(width) * bits + 31) / 32 * 4;
        // Top-down heights are refused before any row is looked at.
        const std::size_t rows = height > 0 ? std::size_t(height) : 1;
        const std::string rowData = pixels.empty() ? std::string(rowBytes * rows, '\x11') : pixels;
        afterHeader += gap;
        const std::uint32_t offset = std::uint32_t(14 + info.size() + afterHeader.size() + offsetChange);
        std::string file = "BM" + little(0) + little(0) + little(offset) + info + afterHeader + rowData;
        file.resize(file.size() - std::size_t(missingBytes));
        return file;
    }
};

struct HeaderCase {
    const char* name;
    Picture picture;
    const char* reason;  // part of the refusal; null when the picture passes
};

void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class BmpHeaderCase : public testing::TestWithParam<HeaderCase> {};

TEST_P(BmpHeaderCase, PassesOrIsRefusedWithItsReason)
{
    const HeaderCase& c = GetParam();
    const char* refused = check(c.picture.bytes());
    if (!c.reason) {
        EXPECT_EQ(refused, nullptr) << refused;
    } else {
        ASSERT_NE(refused, nullptr);
        EXPECT_NE(std::string(refused).find(c.reason), std::string::npos) << refused;
    }
}

Picture with(void (*change)(Picture&))
{
    Picture picture;
    change(picture);
    return picture;
}

const HeaderCase headerCases[] = {
    {"Plain24Bits", Picture{}, nullptr},
    {"Palette8BitsClassicHeader", with([](Picture& p) { p.bits = 8; }), nullptr},
    {"Palette4BitsV4Header", with([](Picture& p) { p.bits = 4; p.infoBytes = 108; }), nullptr},
    {"Palette8BitsV5Header", with([](Picture& p) { p.bits = 8; p.infoBytes = 124; }), nullptr},
    {"Palette1Bit", with([](Picture& p) { p.bits = 1; }), nullptr},
    {"ShortPaletteCounted", with([](Picture& p) { p.bits = 8; p.coloursUsed = 16; p.paletteEntries = 16; }), nullptr},
    {"BitFields16After40ByteHeader",
     with([](Picture& p) { p.bits = 16; p.compression = 3; p.masks = {0xF800, 0x07E0, 0x001F}; }), nullptr},
    {"BitFields32InV5Header",
     with([](Picture& p) { p.bits = 32; p.compression = 3; p.infoBytes = 124; p.masks = {0xFF0000, 0xFF00, 0xFF}; }),
     nullptr},
    {"Plain32V4HeaderNoMasks", with([](Picture& p) { p.bits = 32; p.infoBytes = 108; }), nullptr},
    // At 16 bits without compression the format says 5-5-5, whatever lies before the pixels.
    {"Plain16FourByteGap", with([](Picture& p) { p.bits = 16; p.gap = little(0); }), nullptr},
    {"Plain16GapOfOverlappingMasks",
     with([](Picture& p) { p.bits = 16; p.gap = little(0xFFFF) + little(0xFFFF) + little(0); }), nullptr},

    // The pixel-data offset.
    {"OffsetZero", with([](Picture& p) { p.offsetChange = -54; }), "starts inside the headers"},
    {"OffsetInsideTheHeader", with([](Picture& p) { p.offsetChange = -20; }), "starts inside the headers"},
    {"OffsetInsideThePalette", with([](Picture& p) { p.bits = 8; p.offsetChange = -4; }),
     "inside the headers or colour table"},
    {"OffsetInsideTheMasks",
     with([](Picture& p) { p.bits = 16; p.compression = 3; p.masks = {0xF800, 0x07E0, 0x001F}; p.offsetChange = -4; }),
     "inside the headers"},
    {"OffsetPastTheEnd", with([](Picture& p) { p.offsetChange = 1000; }), "past the end of the file"},
    {"LastRowCut", with([](Picture& p) { p.missingBytes = 1; }), "pixel rows lie past the end"},

    // Bit-field masks.
    {"MasksPastTheEnd",
     with([](Picture& p) { p.bits = 32; p.compression = 3; p.width = 1; p.height = 1; p.masks = {0xFF0000};
                           p.missingBytes = 4; }),
     "masks lie past the end"},
    {"MaskZero", with([](Picture& p) { p.bits = 16; p.compression = 3; p.masks = {0xF800, 0, 0x001F}; }),
     "mask is zero"},
    {"MasksOverlap", with([](Picture& p) { p.bits = 16; p.compression = 3; p.masks = {0xF800, 0x0FE0, 0x001F}; }),
     "masks overlap"},
    {"MaskWiderThan16Bits",
     with([](Picture& p) { p.bits = 16; p.compression = 3; p.masks = {0xFF0000, 0xFF00, 0xFF}; }),
     "does not fit the bits per pixel"},
    {"BitFieldsAt24Bits", with([](Picture& p) { p.compression = 3; p.masks = {0xFF0000, 0xFF00, 0xFF}; }),
     "need 16 or 32 bits"},
    // Without bit fields, but with a gap before the pixels, the media layer
    // still reads masks after the first 40 bytes of the header.
    {"GapBefore32BitPixelsWithBadMasks",
     with([](Picture& p) { p.bits = 32; p.masks = {0xFF00FF, 0xFF00, 0xFF}; p.compression = 0; p.infoBytes = 56; p.offsetChange = 4; }),
     "masks overlap"},

    // The colour table.
    {"PaletteLargerThanTheDepth", with([](Picture& p) { p.bits = 4; p.coloursUsed = 17; p.paletteEntries = 17; }),
     "colour table larger"},
    {"PaletteCountHuge", with([](Picture& p) { p.bits = 8; p.coloursUsed = 0x40000000; }), "colour table larger"},
    {"PalettePastTheEnd", with([](Picture& p) { p.bits = 8; p.paletteEntries = 16; }), "inside the headers or colour table"},

    // Sizes and depths.
    {"HeightMostNegative", with([](Picture& p) { p.height = std::int32_t(0x80000000u); }), "zero, negative or above 4096"},
    {"UpsideDown", with([](Picture& p) { p.height = -3; }), "zero, negative or above 4096"},
    {"WidthZero", with([](Picture& p) { p.width = 0; }), "zero, negative or above 4096"},
    {"WidthHuge", with([](Picture& p) { p.width = 100000; }), "zero, negative or above 4096"},
    {"At256BitsAPixel", with([](Picture& p) { p.bits = 256; }), "bits per pixel"},
    {"RunLengthCompressed", with([](Picture& p) { p.bits = 8; p.compression = 1; }), "compressed"},
    {"UnknownHeaderSize", with([](Picture& p) { p.infoBytes = 20; }), "unknown BMP information header"},
};

INSTANTIATE_TEST_SUITE_P(Headers, BmpHeaderCase, testing::ValuesIn(headerCases),
                         [](const testing::TestParamInfo<HeaderCase>& info) {
                             return std::string(info.param.name);
                         });

std::string realFile(const char* name)
{
    std::ifstream in(std::string(ORBITRAX_SOURCE_DIR "/bitmaps/") + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The real pictures, and the cuts and patches that once got past the media
// layer's own loader into the game. The width is at offset 18, the height at
// 22, the bits per pixel at 28.
struct RealCase {
    const char* name;
    const char* file;
    std::size_t offset;  // where `bytes` go; npos to cut the file to half
    std::string bytes;
    const char* reason;
};

void PrintTo(const RealCase& c, std::ostream* os)
{
    *os << c.name;
}

class RealPicture : public testing::TestWithParam<RealCase> {};

TEST_P(RealPicture, IsRefusedWithItsReason)
{
    const RealCase& c = GetParam();
    std::string bytes = realFile(c.file);
    ASSERT_GT(bytes.size(), 54u);
    ASSERT_EQ(check(bytes), nullptr) << "the real file passes";
    if (c.offset == std::string::npos) {
        bytes.resize(bytes.size() / 2);
    } else {
        bytes.replace(c.offset, c.bytes.size(), c.bytes);
    }
    const char* refused = check(bytes);
    ASSERT_NE(refused, nullptr);
    EXPECT_NE(std::string(refused).find(c.reason), std::string::npos) << refused;
}

const std::size_t half = std::string::npos;

const RealCase realCases[] = {
    // A height of -2^31 made the sprite sheets throw, the full-screen blit
    // crash and the glyph cutting overflow.
    {"TankHeightMostNegative", "tank.bmp", 22, little(0x80000000u), "zero, negative or above 4096"},
    {"WelcomeHeightMostNegative", "welcome.bmp", 22, little(0x80000000u), "zero, negative or above 4096"},
    {"FontSheetHeightMostNegative", "vera.bmp", 22, little(0x80000000u), "zero, negative or above 4096"},
    {"BackgroundUpsideDown", "invasionbackground.bmp", 22, little(std::uint32_t(-240)), "zero, negative or above 4096"},
    {"BombWidthZero", "bomb.bmp", 18, little(0), "zero, negative or above 4096"},
    {"CreditsWidthHuge", "credits2.bmp", 18, little(100000), "zero, negative or above 4096"},
    // Found by fuzzing: the media layer made a surface of 256 bits a pixel
    // and crashed converting it to the display format.
    {"TankAt256BitsAPixel", "tank.bmp", 28, little(256, 2), "bits per pixel"},
    // Half of its 102 bytes: within the headers.
    {"ShotTruncatedInItsHeader", "laserblast.bmp", half, "", "shorter than a BMP header"},
    {"WelcomeTruncated", "welcome.bmp", half, "", "pixel rows lie past the end"},
    {"NotABmp", "tank.bmp", 0, "XX", "not a Windows BMP"},
};

INSTANTIATE_TEST_SUITE_P(Bitmaps, RealPicture, testing::ValuesIn(realCases),
                         [](const testing::TestParamInfo<RealCase>& info) {
                             return std::string(info.param.name);
                         });

// Image editors write palette pictures with the larger headers by default;
// the media layer read their colours from inside the header: all black.
class PaletteBehindHeader : public testing::TestWithParam<std::uint32_t> {};

TEST_P(PaletteBehindHeader, LoadsWithItsTrueColours)
{
    ASSERT_NE(testvideo::openScreen(), nullptr);
    Picture picture;
    picture.bits = 8;
    picture.infoBytes = GetParam();
    // Every pixel is index 0x11, whose entry (17 % 8 = 1) is red 0x10, green 0x20, blue 0x30.
    const std::string bytes = picture.bytes();
    std::string reason;
    SDL_Surface* loaded = PictureLoader::decode(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                bytes.size(), reason);
    ASSERT_NE(loaded, nullptr) << reason;
    SDL_LockSurface(loaded);
    const Uint16 pixel = *static_cast<const Uint16*>(loaded->pixels);
    SDL_UnlockSurface(loaded);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, loaded->format, &r, &g, &b);
    // Within what the 16-bit frame keeps of each channel; black is far off.
    EXPECT_NEAR(r, 0x10, 8);
    EXPECT_NEAR(g, 0x20, 4);
    EXPECT_NEAR(b, 0x30, 8);
    EXPECT_EQ(loaded->w, 5);
    SDL_FreeSurface(loaded);
    testvideo::closeScreen();
}

INSTANTIATE_TEST_SUITE_P(Headers, PaletteBehindHeader, testing::Values(40u, 56u, 108u, 124u),
                         [](const testing::TestParamInfo<std::uint32_t>& info) {
                             return "Header" + std::to_string(info.param) + "Bytes";
                         });

// 16-bit pictures without compression, behind every header size and gap an
// image editor leaves: the format defines their colours as 5-5-5, while the
// media layer, reading masks of zero from the gap, would take them as 5-6-5.
struct FiveFiveFiveCase {
    const char* name;
    std::uint32_t infoBytes;
    std::string gap;
};

void PrintTo(const FiveFiveFiveCase& c, std::ostream* os)
{
    *os << c.name;
}

class FiveFiveFive : public testing::TestWithParam<FiveFiveFiveCase> {};

TEST_P(FiveFiveFive, LoadsInItsTrueColours)
{
    ASSERT_NE(testvideo::openScreen(), nullptr);
    Picture picture;
    picture.bits = 16;
    picture.width = 4;
    picture.height = 1;
    picture.infoBytes = GetParam().infoBytes;
    picture.gap = GetParam().gap;
    // Red, green, white and black in 5-5-5.
    picture.pixels = little(0x7C00, 2) + little(0x03E0, 2) + little(0x7FFF, 2) + little(0, 2);
    const std::string bytes = picture.bytes();
    std::string reason;
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    SDL_Surface* loaded = PictureLoader::decode(data, bytes.size(), reason);
    ASSERT_NE(loaded, nullptr) << reason;
    const struct {
        Uint8 r, g, b;
    } expected[] = {{255, 0, 0}, {0, 255, 0}, {255, 255, 255}, {0, 0, 0}};
    SDL_LockSurface(loaded);
    for (int x = 0; x < 4; ++x) {
        const Uint16 pixel = static_cast<const Uint16*>(loaded->pixels)[x];
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel, loaded->format, &r, &g, &b);
        // Within what the 16-bit frame keeps of each channel.
        EXPECT_NEAR(r, expected[x].r, 8) << "pixel " << x;
        EXPECT_NEAR(g, expected[x].g, 8) << "pixel " << x;
        EXPECT_NEAR(b, expected[x].b, 8) << "pixel " << x;
    }
    SDL_UnlockSurface(loaded);
    SDL_FreeSurface(loaded);
    testvideo::closeScreen();
}

INSTANTIATE_TEST_SUITE_P(
    Headers, FiveFiveFive,
    testing::Values(FiveFiveFiveCase{"ClassicHeaderNoGap", 40, ""},
                    FiveFiveFiveCase{"ClassicHeaderFourByteGap", 40, little(0)},
                    FiveFiveFiveCase{"ClassicHeaderTwelveByteGap", 40, std::string(12, '\0')},
                    FiveFiveFiveCase{"ClassicHeaderGapOfOtherMasks", 40,
                                     little(0xF800) + little(0x07E0) + little(0x001F)},
                    FiveFiveFiveCase{"Header56Bytes", 56, ""},
                    FiveFiveFiveCase{"V4HeaderNoGap", 108, ""},
                    FiveFiveFiveCase{"V4HeaderFourByteGap", 108, little(0)},
                    FiveFiveFiveCase{"V5HeaderFourByteGap", 124, little(0)}),
    [](const testing::TestParamInfo<FiveFiveFiveCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
