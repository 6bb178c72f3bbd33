// AssetTest: the committed pictures, glyph sheet and sounds have the sizes and form the game relies on.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Pixel {
    Uint8 r, g, b;
    bool black() const { return r == 0 && g == 0 && b == 0; }
    // The game draws on a 16-bit display, where a colour whose 5-6-5 bits
    // are all zero turns into the black colour key and vanishes.
    bool survivesSixteenBits() const { return (r >> 3) != 0 || (g >> 2) != 0 || (b >> 3) != 0; }
};

Pixel pixelAt(SDL_Surface* s, int x, int y)
{
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 value = 0;
    switch (s->format->BytesPerPixel) {
    case 1:
        value = *p;
        break;
    case 2:
        value = *reinterpret_cast<const Uint16*>(p);
        break;
    case 3:
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
        value = static_cast<Uint32>(p[0] << 16 | p[1] << 8 | p[2]);
#else
        value = static_cast<Uint32>(p[0] | p[1] << 8 | p[2] << 16);
#endif
        break;
    default:
        value = *reinterpret_cast<const Uint32*>(p);
        break;
    }
    Pixel px{};
    SDL_GetRGB(value, s->format, &px.r, &px.g, &px.b);
    return px;
}

// Counts the non-black pixels of a rectangle and checks that each survives
// the game's 16-bit display.
int inkIn(SDL_Surface* s, int x0, int y0, int w, int h, bool& allSurvive)
{
    int ink = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const Pixel p = pixelAt(s, x, y);
            if (!p.black()) {
                ++ink;
                allSurvive = allSurvive && p.survivesSixteenBits();
            }
        }
    }
    return ink;
}

std::string testName(const char* path)
{
    std::string name;
    for (const char* c = path; *c != 0; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += *c;
        }
    }
    return name;
}

// --- Pictures -------------------------------------------------------------

const char* const fullScreenPictures[] = {
    "bitmaps/welcome.bmp",     "bitmaps/level1.bmp",      "bitmaps/level2.bmp",
    "bitmaps/level3.bmp",      "bitmaps/youwin.bmp",      "bitmaps/youlose.bmp",
    "bitmaps/scorescreen.bmp", "bitmaps/credits2.bmp",    "bitmaps/invasionbackground.bmp",
};

class FullScreenPictureTest : public testing::TestWithParam<const char*> {};

TEST_P(FullScreenPictureTest, CoversTheScreen)
{
    SDL_Surface* s = SDL_LoadBMP(GetParam());
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(s->w, 320);
    EXPECT_EQ(s->h, 240);
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, FullScreenPictureTest, testing::ValuesIn(fullScreenPictures),
                         [](const testing::TestParamInfo<const char*>& info) { return testName(info.param); });

// Sprite sheets: horizontal strips of equal frames, black transparent.
struct SheetCase {
    const char* path;
    int frameWidth, frameHeight, frames;
};

const SheetCase sheets[] = {
    // The tank stands at y 220, so it is at most 20 px tall; its shot leaves
    // 7 px in, so the gun is at columns 7 and 8 of a 16 px frame.
    {"bitmaps/tank.bmp", 16, 12, 1},
    // Drawn exactly over the tank: same frame size.
    {"bitmaps/damage2.bmp", 16, 12, 6},
    {"bitmaps/laserblast.bmp", 2, 6, 1},
    {"bitmaps/bomb.bmp", 3, 6, 1},
    // Bricks stand 5 px apart.
    {"bitmaps/shieldelement.bmp", 5, 12, 8},
    {"bitmaps/invader11.bmp", 16, 12, 2},
    {"bitmaps/invader12.bmp", 16, 12, 2},
    {"bitmaps/invader13.bmp", 16, 12, 2},
    // The mothership is drawn from y 5; its top rows are clear, so the saucer
    // shows below the status text.
    {"bitmaps/mothership2.bmp", 32, 21, 4},
};

void PrintTo(const SheetCase& c, std::ostream* os)
{
    *os << c.path;
}

class SpriteSheetTest : public testing::TestWithParam<SheetCase> {
protected:
    void SetUp() override
    {
        surface = SDL_LoadBMP(GetParam().path);
        ASSERT_NE(surface, nullptr) << GetParam().path << ": " << SDL_GetError();
    }
    void TearDown() override { SDL_FreeSurface(surface); }
    SDL_Surface* surface = nullptr;
};

TEST_P(SpriteSheetTest, IsAStripOfTheStatedFrames)
{
    const SheetCase& c = GetParam();
    EXPECT_EQ(surface->w, c.frameWidth * c.frames);
    EXPECT_EQ(surface->h, c.frameHeight);
}

TEST_P(SpriteSheetTest, FramesAreVisibleOnTheSixteenBitDisplay)
{
    const SheetCase& c = GetParam();
    ASSERT_EQ(SDL_LockSurface(surface), 0);
    for (int f = 0; f < c.frames; ++f) {
        bool survive = true;
        const int ink = inkIn(surface, f * c.frameWidth, 0, c.frameWidth, c.frameHeight, survive);
        EXPECT_TRUE(survive) << "frame " << f << " has a colour that turns into the key at 16 bits";
        // The tank overlay's two idle frames may be (nearly) empty; every
        // other frame is drawn and collides, so it needs pixels.
        const bool idleOverlay = std::string(c.path) == "bitmaps/damage2.bmp" && f < 2;
        if (!idleOverlay) {
            EXPECT_GT(ink, 0) << "frame " << f << " is empty";
        }
    }
    SDL_UnlockSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, SpriteSheetTest, testing::ValuesIn(sheets),
                         [](const testing::TestParamInfo<SheetCase>& info) { return testName(info.param.path); });

// The overlay's frames 0 and 1 alternate over the tank all through play, so
// they must not look like damage: a glint of at most a few pixels.
TEST(TankOverlay, IdleFramesAreAtMostAGlint)
{
    SDL_Surface* s = SDL_LoadBMP("bitmaps/damage2.bmp");
    ASSERT_NE(s, nullptr);
    SDL_Surface* tank = SDL_LoadBMP("bitmaps/tank.bmp");
    ASSERT_NE(tank, nullptr);
    const int w = tank->w;
    bool survive = true;
    SDL_LockSurface(s);
    EXPECT_LE(inkIn(s, 0, 0, w, s->h, survive), 2);
    EXPECT_LE(inkIn(s, w, 0, w, s->h, survive), 2);
    EXPECT_GT(inkIn(s, 3 * w, 0, w, s->h, survive), 20) << "the fireball frame is the big one";
    SDL_UnlockSurface(s);
    SDL_FreeSurface(tank);
    SDL_FreeSurface(s);
}

// --- Glyph sheet and width table ------------------------------------------

constexpr int cell = 16;

std::vector<unsigned char> readWidths()
{
    std::vector<unsigned char> widths;
    if (std::FILE* f = std::fopen("bitmaps/vera.dat", "rb")) {
        int c = 0;
        while ((c = std::fgetc(f)) != EOF) {
            widths.push_back(static_cast<unsigned char>(c));
        }
        std::fclose(f);
    }
    return widths;
}

TEST(GlyphSheet, EveryPrintableGlyphHasInkWithinItsWidthAndNothingBeyond)
{
    const std::vector<unsigned char> widths = readWidths();
    ASSERT_EQ(widths.size(), 256u);
    SDL_Surface* sheet = SDL_LoadBMP("bitmaps/vera.bmp");
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->w, 256);
    ASSERT_EQ(sheet->h, 256);
    SDL_LockSurface(sheet);
    for (int code = 0; code < 256; ++code) {
        const int x0 = (code & 0x0F) * cell;
        const int y0 = code & 0xF0;
        const int width = widths[static_cast<size_t>(code)];
        bool survive = true;
        // Anything right of the advance would overlap the next glyph.
        if (width < cell) {
            EXPECT_EQ(inkIn(sheet, x0 + width, y0, cell - width, cell, survive), 0) << "code " << code;
        }
        if (code >= 32 && code <= 126) {
            EXPECT_GT(width, 0) << "code " << code;
        }
        if (code >= 33 && code <= 126) {
            EXPECT_GT(inkIn(sheet, x0, y0, cell, cell, survive), 0) << "code " << code << " has no glyph";
        }
        EXPECT_TRUE(survive) << "code " << code << " has a colour that turns into the key at 16 bits";
    }
    SDL_UnlockSurface(sheet);
    SDL_FreeSurface(sheet);
}

TEST(GlyphSheet, TheLongestStatusLineFitsOnTheScreen)
{
    const std::vector<unsigned char> widths = readWidths();
    ASSERT_EQ(widths.size(), 256u);
    const std::string longest = "Level:3  Lives:10   Score:-99999  [28] (C)";
    int pen = 2;  // where the game starts the status line
    for (unsigned char c : longest) {
        pen += widths[c];
    }
    EXPECT_LE(pen, 320);
}

// The status text is drawn over everything, the crossing mothership
// included: the saucer keeps below the lowest row the text can reach.
TEST(GlyphSheet, StatusTextLeavesTheMothershipInSight)
{
    const int statusY = 1, mothershipY = 5;  // where the game draws them
    const std::string statusCharacters = "Level:Lives:Score:[]()C -0123456789";
    SDL_Surface* glyphs = SDL_LoadBMP("bitmaps/vera.bmp");
    SDL_Surface* mothership = SDL_LoadBMP("bitmaps/mothership2.bmp");
    ASSERT_NE(glyphs, nullptr);
    ASSERT_NE(mothership, nullptr);
    SDL_LockSurface(glyphs);
    int textBottom = -1;  // screen row
    for (unsigned char c : statusCharacters) {
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x) {
                if (!pixelAt(glyphs, (c & 0x0F) * cell + x, (c & 0xF0) + y).black()) {
                    textBottom = std::max(textBottom, statusY + y);
                }
            }
        }
    }
    SDL_UnlockSurface(glyphs);
    ASSERT_GE(textBottom, mothershipY) << "the text never reaches the mothership";
    SDL_LockSurface(mothership);
    int hidden = 0;
    for (int y = 0; y <= textBottom - mothershipY && y < mothership->h; ++y) {
        for (int x = 0; x < mothership->w; ++x) {
            hidden += !pixelAt(mothership, x, y).black();
        }
    }
    SDL_UnlockSurface(mothership);
    EXPECT_EQ(hidden, 0) << "pixels of the mothership under the status text, which reaches row "
                         << textBottom;
    SDL_FreeSurface(mothership);
    SDL_FreeSurface(glyphs);
}

// --- Sounds ---------------------------------------------------------------

const char* const soundFiles[] = {
    "sounds/laser.wav",         "sounds/tankhit.wav",         "sounds/aliendeath.wav",
    "sounds/alienbite.wav",     "sounds/mothershiphit.wav",   "sounds/mothershipsound.wav",
    "sounds/aliensound.wav",    "sounds/heartbeat.wav",
};

// -6 dBFS: several sounds play at once in the mixer without clipping.
constexpr int loudestSample = 16384;

class SoundTest : public testing::TestWithParam<const char*> {};

// Effects start and stop at silence, so they never click; the two loops,
// which restart for as long as a level lasts, join without a seam for the
// same reason.
TEST_P(SoundTest, IsQuietEnoughAndStartsAndEndsAtSilence)
{
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    ASSERT_NE(SDL_LoadWAV(GetParam(), &spec, &buffer, &bytes), nullptr) << SDL_GetError();
    EXPECT_EQ(spec.freq, 22050);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    ASSERT_TRUE(spec.channels == 1 || spec.channels == 2);
    const Uint32 frameBytes = 2u * spec.channels;
    ASSERT_GT(bytes, frameBytes);
    ASSERT_EQ(bytes % frameBytes, 0u);
    const size_t count = bytes / 2;
    auto sample = [buffer](size_t i) { return static_cast<Sint16>(buffer[2 * i] | buffer[2 * i + 1] << 8); };
    int loudest = 0;
    for (size_t i = 0; i < count; ++i) {
        const int a = sample(i) < 0 ? -sample(i) : sample(i);
        loudest = a > loudest ? a : loudest;
    }
    EXPECT_LE(loudest, loudestSample);
    EXPECT_GT(loudest, 1000) << "audible";
    for (size_t ch = 0; ch < spec.channels; ++ch) {
        EXPECT_EQ(sample(ch), 0) << "first sample, channel " << ch;
        EXPECT_EQ(sample(count - spec.channels + ch), 0) << "last sample, channel " << ch;
    }
    SDL_FreeWAV(buffer);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundTest, testing::ValuesIn(soundFiles),
                         [](const testing::TestParamInfo<const char*>& info) { return testName(info.param); });

// The march and the heartbeat start together on their own channels; equal
// lengths keep them in step however long the level lasts.
TEST(LoopingSounds, HaveTheSameLength)
{
    SDL_AudioSpec spec{};
    Uint8* march = nullptr;
    Uint8* heart = nullptr;
    Uint32 marchBytes = 0, heartBytes = 0;
    ASSERT_NE(SDL_LoadWAV("sounds/aliensound.wav", &spec, &march, &marchBytes), nullptr);
    ASSERT_NE(SDL_LoadWAV("sounds/heartbeat.wav", &spec, &heart, &heartBytes), nullptr);
    EXPECT_EQ(marchBytes, heartBytes);
    SDL_FreeWAV(march);
    SDL_FreeWAV(heart);
}

}  // namespace
