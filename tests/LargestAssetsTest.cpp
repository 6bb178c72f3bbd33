// LargestAssetsTest: every picture or every sound at the largest size the gates accept; memory stays bounded and the welcome picture comes.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <SDL.h>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "app/Orbitrax.h"
#include "app/VoSplashScreen.h"
#include "platform/assets/PictureLoader.h"
#include "support/FakeClock.h"
#include "support/LittleEndian.h"
#include "support/ScriptedRandom.h"
#include "support/Video.h"
#include "support/Watchdog.h"

namespace {

constexpr long peakLimitKb = 256 * 1024;
// The memory bound holds for the program as it ships; the time to the
// welcome picture depends on the machine, so it is printed, never asserted.
// Under AddressSanitizer its shadow memory and the quarantine of freed
// blocks more than double the peak; under an instruction-set emulator the
// emulator's own memory counts. There the run must still reach the welcome
// picture, and the figures are printed.
#if defined(__SANITIZE_ADDRESS__) || defined(ORBITRAX_EMULATOR)
constexpr bool asShipped = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool asShipped = false;
#else
constexpr bool asShipped = true;
#endif
#else
constexpr bool asShipped = true;
#endif
// How long a run may take before it counts as hung. Under an instruction-set
// emulator, resampling nine minutes of 48000 Hz stereo on loading takes up
// to 40 s, most of the limit elsewhere; ctest gives a test 120 s.
#ifdef ORBITRAX_EMULATOR
constexpr unsigned hungSeconds = 110;
#else
constexpr unsigned hungSeconds = Watchdog::defaultSeconds;
#endif
// A 32-bit picture whose pixels alternate black and grey, the worst case
// for the sprites' run-length encoding of their transparent black.
std::string largestBmp(std::uint32_t width, std::uint32_t height)
{
    std::string pixels(std::size_t(width) * height * 4, '\0');
    for (std::size_t i = 0; i < std::size_t(width) * height; i += 2) {
        pixels[i * 4] = pixels[i * 4 + 1] = pixels[i * 4 + 2] = char(0x80);
    }
    return "BM" + little(std::uint32_t(54 + pixels.size())) + little(0) + little(54) + little(40) +
           little(width) + little(height) + little(1, 2) + little(32, 2) + little(0) +
           little(std::uint32_t(pixels.size())) + little(2835) + little(2835) + little(0) + little(0) +
           pixels;
}

// A minute of sound, the longest accepted, padded with a chunk of its own
// up to `fileBytes` when that is larger.
std::string longestWav(std::uint16_t channels, std::uint32_t rateHz, std::uint16_t bits,
                       std::size_t fileBytes)
{
    const std::uint16_t block = std::uint16_t(channels * bits / 8);
    const std::uint32_t dataBytes = 60u * rateHz * block;
    std::string body = "WAVE" + std::string("fmt ") + little(16) + little(1, 2) + little(channels, 2) +
                       little(rateHz) + little(rateHz * block) + little(block, 2) + little(bits, 2);
    const std::size_t used = 12 + body.size() - 4 + 8 + dataBytes;
    if (fileBytes > used + 8) {
        const std::uint32_t padding = std::uint32_t(fileBytes - used - 8) & ~1u;
        body += "LIST" + little(padding) + std::string(padding, 'x');
    }
    std::string samples(dataBytes, '\0');
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = char(i * 7);
    }
    body += "data" + little(dataBytes) + samples;
    return "RIFF" + little(std::uint32_t(body.size())) + body;
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Frames of each sprite sheet; every other picture is full-screen.
const std::map<std::string, unsigned> sheetFrames = {
    {"tank.bmp", 1},      {"damage2.bmp", 6},   {"laserblast.bmp", 1}, {"bomb.bmp", 1},
    {"shieldelement.bmp", 8}, {"invader11.bmp", 2}, {"invader12.bmp", 2}, {"invader13.bmp", 2},
    {"mothership2.bmp", 4},
};

// A game folder with the real files, or with the largest accepted ones of a kind.
std::string gameFolder(bool largestPictures, std::uint16_t channels, std::uint32_t rateHz, std::uint16_t bits)
{
    const std::string dir = testvideo::tempDir() + "/game";
    mkdir(dir.c_str(), 0700);
    for (const char* folder : {"bitmaps", "sounds"}) {
        mkdir((dir + "/" + folder).c_str(), 0700);
        DIR* real = opendir((std::string(ORBITRAX_SOURCE_DIR) + "/" + folder).c_str());
        while (const dirent* entry = real ? readdir(real) : nullptr) {
            const std::string name = entry->d_name;
            if (name[0] == '.') continue;
            const std::string target = dir + "/" + folder + "/" + name;
            const bool picture = name.size() > 4 && name.compare(name.size() - 4, 4, ".bmp") == 0;
            if (folder == std::string("bitmaps") && picture && largestPictures) {
                const auto sheet = sheetFrames.find(name);
                writeFile(target, sheet != sheetFrames.end()
                                      ? largestBmp(320 * sheet->second, 240)
                                      : largestBmp(PictureLoader::maxPictureWidth, PictureLoader::maxPictureHeight));
            } else if (folder == std::string("sounds") && channels != 0) {
                writeFile(target, longestWav(channels, rateHz, bits, 16u * 1024u * 1024u));
            } else {
                EXPECT_EQ(symlink((std::string(ORBITRAX_SOURCE_DIR) + "/" + folder + "/" + name).c_str(),
                                  target.c_str()), 0);
            }
        }
        if (real) closedir(real);
    }
    return dir;
}

struct Outcome {
    bool welcomed = false;
    double seconds = 0;   // from the start to the welcome picture
    long peakKb = 0;      // the run's largest resident size
    std::string said;     // what the run said on standard error
};

// Runs the program in a child of this test process, on the fake clock, up to
// the first frame of the welcome picture.
Outcome runToWelcome(const std::string& dir)
{
    Outcome outcome;
    const std::string errPath = testvideo::tempDir() + "/welcome-stderr.txt";
    int report[2];
    if (pipe(report) != 0) return outcome;
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        if (!std::freopen(errPath.c_str(), "w", stderr) || chdir(dir.c_str()) != 0) _exit(2);
        FakeClock clock(0);
        ScriptedRandom random;
        FakeClock::onDelay = [&](Uint32) {
            if (FakeClock::lastDelayMs == VoSplashScreen::framePauseMs) {
                const char welcomed = 1;
                if (write(report[1], &welcomed, 1) != 1) _exit(3);
                std::fflush(stderr);
                _exit(0);
            }
        };
        runOrbitrax();
        _exit(4);
    }
    close(report[1]);
    char welcomed = 0;
    outcome.welcomed = read(report[0], &welcomed, 1) == 1;
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    close(report[0]);
    int status = 0;
    rusage usage = {};
    {
        Watchdog watchdog(child, hungSeconds);
        wait4(child, &status, 0, &usage);
    }
    outcome.peakKb = usage.ru_maxrss;
    std::ifstream err(errPath);
    outcome.said.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return outcome;
}

TEST(LargestAssets, EveryPictureAtItsLargest)
{
    const Outcome outcome = runToWelcome(gameFolder(true, 0, 0, 0));
    ASSERT_TRUE(outcome.welcomed) << outcome.said;
    if (asShipped) {
        EXPECT_LT(outcome.peakKb, peakLimitKb);
    }
    std::printf("every picture at its largest: peak %ld KiB, welcome after %.2f s\n", outcome.peakKb,
                outcome.seconds);
}

struct SoundFormat {
    const char* name;
    std::uint16_t channels;
    std::uint32_t rateHz;
    std::uint16_t bits;
};

class LargestSounds : public testing::TestWithParam<SoundFormat> {};

// The fastest rate fills the file; the slowest, smallest samples grow the
// most in the mixer's conversion.
TEST_P(LargestSounds, EverySoundAMinuteLong)
{
    const SoundFormat& format = GetParam();
    const Outcome outcome = runToWelcome(gameFolder(false, format.channels, format.rateHz, format.bits));
    ASSERT_TRUE(outcome.welcomed) << outcome.said;
    EXPECT_EQ(outcome.said, "") << "every sound was accepted";
    // The same bound holds on the SDL 1.2 API on SDL2: the rate is the
    // program's own resampler's work, and SDL2 only converts samples and
    // channels at one rate.
    if (asShipped) {
        EXPECT_LT(outcome.peakKb, peakLimitKb);
    }
    std::printf("every sound a minute of %s: peak %ld KiB, welcome after %.2f s\n", format.name,
                outcome.peakKb, outcome.seconds);
}

INSTANTIATE_TEST_SUITE_P(Sounds, LargestSounds,
                         testing::Values(SoundFormat{"Stereo48000Hz16Bits", 2, 48000, 16},
                                         SoundFormat{"Mono8000Hz8Bits", 1, 8000, 8}),
                         [](const testing::TestParamInfo<SoundFormat>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
