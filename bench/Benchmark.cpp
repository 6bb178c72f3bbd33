// Benchmark: measures the game beside a bare SDL loop and prints one table of ratios against their targets.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Bench.h"
#include "platform/TimeSource.h"

namespace bench {

// Reads CLOCK_MONOTONIC, the clock FirstFlip.cpp also stamps the first flip with, so
// measureStartUpMs can subtract a time taken here from one taken in a child.
double nowNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Takes its own copy, since sorting reorders it. An even count gives the mean of the two middle
// values: {4, 1, 3, 2} sorts to 1, 2, 3, 4 and yields 2.5. The list must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

Uint32 ScriptedTime::now = 0;
void (*ScriptedTime::onPause)(Uint32 ms) = nullptr;

Uint32 ScriptedTime::ticks()
{
    return now;
}

// The clock moves before the hook runs, so code called from the hook already sees the time after
// the pause. In the frame runs this hook is where one frame is closed and the next one opened.
void ScriptedTime::delay(Uint32 ms)
{
    now += ms;
    if (onPause) {
        onPause(ms);
    }
}

// A null hook leaves pauses that only advance the clock, as the collision tests use it. The tick
// count is not reset here, so time carries on from one run to the next. Whoever installs this
// calls TimeSource::restore() when done.
void ScriptedTime::install(void (*pauseHook)(Uint32 ms))
{
    onPause = pauseHook;
    TimeSource::install(ticks, delay);
}

}  // namespace bench

namespace {

// How many times each figure is taken; the table shows medians. Figures
// compared with a reference are taken in pairs or rounds, alternately, and
// the ratio shown is the median of the rounds' ratios.
constexpr int startUpRounds = 21;
// The round and run counts are odd, so each median is a value really measured and not a mean of
// two.
constexpr int memoryRounds = 3;
// Matters to the memory figure only: the start-up runs use the same command, but the preloaded
// library ends them at the first flip.
constexpr int probeMemoryFrames = 60;
constexpr int frameRuns = 9;
constexpr int framesPerRun = 1000;
constexpr int collisionRuns = 9;
constexpr int collisionCallsPerRun = 200000;
constexpr int pacedRounds = 5;
// Four subjects over 5 rounds at 2500 ms each make about 50 seconds of paced running.
constexpr Uint32 pacedRunMs = 2500;

// The desktops: one where the window opens at 1x, one of 1920 x 1080, where it
// opens at 3x.
constexpr int smallDesktopWidth = 640;
constexpr int smallDesktopHeight = 480;
constexpr int largeDesktopWidth = 1920;
constexpr int largeDesktopHeight = 1080;

// The targets, all ratios.
constexpr double maxLevelToProbe = 1.0;
constexpr double maxPictureToProbe = 0.5;
constexpr double maxScaledToUnscaled = 1.5;
constexpr double maxFrameRatio = 3.5;
constexpr double maxMemoryRatio = 1.25;

// Only ratioRow() lowers this; info and skipped rows leave it alone, so they have no say in the
// exit status.
bool allPassed = true;

// The widths are minimums: a longer text is printed whole and pushes its row out of line.
void row(const char* figure, const char* measured, const char* target, const char* result)
{
    std::printf("| %-56s | %14s | %10s | %-6s |\n", figure, measured, target, result);
}

// The unrounded value is judged, so 1.004 against a limit of 1.0 prints as "1.00 x" and still
// fails.
void ratioRow(const char* figure, double value, double limit)
{
    char measured[32], target[32];
    std::snprintf(measured, sizeof measured, "%.2f x", value);
    std::snprintf(target, sizeof target, "<= %.2f x", limit);
    const bool pass = value <= limit;
    allPassed = allPassed && pass;
    row(figure, measured, target, pass ? "PASS" : "FAIL");
}

// `format` must take exactly one double. The unit is appended afterwards and not put in the
// format, so " %" needs no escaping.
void infoRow(const char* figure, double value, const char* unit, const char* format)
{
    char measured[32];
    std::snprintf(measured, sizeof measured, format, value);
    // strncat's limit leaves out the terminating zero, hence the extra 1: after "12.34" there is
    // room for 32 - 5 - 1 = 26 more characters.
    std::strncat(measured, unit, sizeof measured - std::strlen(measured) - 1);
    row(figure, measured, "-", "info");
}

void skippedRow(const char* figure)
{
    row(figure, "no X server", "-", "skip");
}

// Medians of a reference, a subject and of their per-round ratios.
struct Compared {
    std::vector<double> reference, subject, ratio;
    // One call per round, with both values from that round, keeps the three lists in step. The
    // reference must not be zero.
    void add(double referenceValue, double subjectValue)
    {
        reference.push_back(referenceValue);
        subject.push_back(subjectValue);
        ratio.push_back(subjectValue / referenceValue);
    }
    double referenceMedian() const { return bench::median(reference); }
    double subjectMedian() const { return bench::median(subject); }
    // Not the quotient of the other two medians: the pairs (10, 20), (20, 10) and (30, 45) have
    // medians 20 and 20, but ratios 2, 0.5 and 1.5, whose median is 1.5. The table's ratio can
    // therefore differ from what its info rows suggest.
    double ratioMedian() const { return bench::median(ratio); }
};

// Under the device's instruction counter (tools/icount): a level frame runs
// from mark 12 to mark 13. The kernel refuses the write at once.
void markLevelFrame(bool frameStarts)
{
    constexpr unsigned markBase = 0x1c0a7000u;
    const unsigned mark = frameStarts ? 12 : 13;
    // The mark travels in the byte count, 0x1c0a700c for a start and 0x1c0a700d for an end.
    // Descriptor -1 is never open, so the call fails before the null buffer matters; any other
    // outcome ends the run with status 4.
    if (syscall(SYS_write, -1, nullptr, markBase + mark) != -1) {
        std::exit(4);
    }
}

// A sound's loading runs from mark 14 to mark 15.
void markSoundLoad(bool loadStarts)
{
    constexpr unsigned markBase = 0x1c0a7000u;
    const unsigned mark = loadStarts ? 14 : 15;
    if (syscall(SYS_write, -1, nullptr, markBase + mark) != -1) {
        std::exit(4);
    }
}

}  // namespace

// Runs either as a child, doing the one job its option names, or as the parent that starts such
// children, then measures in-process and prints the table. The parent returns 0 when no target was
// missed, 1 when one was, and 2 when started in the wrong folder.
int main(int argc, char** argv)
{
    // A harness, not the program: it chooses SDL's drivers itself. A child
    // keeps the video driver its parent gave it.
    const bool child = argc >= 2 && argv[1][0] == '-';
    // The last argument is the overwrite flag. A child started on an X server arrives with x11 set
    // and must keep it; one run by hand without the variable gets the dummy driver. The parent is
    // forced to the dummy, as its own frames are measured there.
    setenv("SDL_VIDEODRIVER", "dummy", child ? 0 : 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (argc == 3 && std::strcmp(argv[1], "--marked-level-frames") == 0) {
        bench::startGame();
        bench::runLevelFrames(std::atoi(argv[2]), markLevelFrame);
        bench::stopGame();
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "--marked-sound-load") == 0) {
        return bench::loadMarkedSound(unsigned(std::atoi(argv[2])), unsigned(std::atoi(argv[3])),
                                      unsigned(std::atoi(argv[4])), markSoundLoad);
    }
    if (argc == 2 && std::strcmp(argv[1], "--whole-game") == 0) {
        // Descriptor 3 must match reportFd in Children.cpp, onto which start() puts the pipe
        // before the exec.
        return bench::playWholeGame(3);
    }
    if (argc == 3 && std::strcmp(argv[1], "--paced-level") == 0) {
        return bench::playPaced(3, bench::PacedSubject::level,
                                static_cast<Uint32>(std::atol(argv[2])));
    }
    if (argc == 3 && std::strcmp(argv[1], "--paced-picture") == 0) {
        return bench::playPaced(3, bench::PacedSubject::picture,
                                static_cast<Uint32>(std::atol(argv[2])));
    }
    struct stat folder;
    // The paths are relative, and children inherit the working directory, so this is checked
    // before any server or child is started.
    if (stat("bitmaps", &folder) != 0 || stat("sounds", &folder) != 0) {
        std::fprintf(stderr, "bench: run me from the repository root, beside bitmaps/ and sounds/\n");
        return 2;
    }

    // The display path is measured under X, where one can be started.
    bench::XServer small, large;
    // Both servers or neither: the 3x figure is a ratio to the 1x one. If the small one fails, the
    // large one is not tried.
    const bool haveX = small.start(smallDesktopWidth, smallDesktopHeight)
                       && large.start(largeDesktopWidth, largeDesktopHeight);
    // The small server may be running although the large one failed. stop() ends it and clears its
    // display name, which is what sends the start-up and memory runs to the dummy driver below.
    if (!haveX) {
        small.stop();
        large.stop();
        std::fprintf(stderr, "bench: no Xvfb; the display figures are skipped\n");
    }
    const bench::Screen desktop{small.display};  // the dummy driver without X
    const bench::Screen largeDesktop{large.display};

    // Children are started with execv, which does not search PATH, so this has to be a usable path
    // to the benchmark.
    const std::string self = argv[0];
    const std::string pacedMs = std::to_string(pacedRunMs);
    // Has no second element, so it suits measureStartUpMs only; the memory and paced measurements
    // read argv[1] for their error messages.
    const std::vector<std::string> game = {ORBITRAX_BINARY};
    const std::vector<std::string> probePaced = {ORBITRAX_PROBE, "--paced", pacedMs};
    const std::vector<std::string> probeMemory = {ORBITRAX_PROBE, "--frames",
                                                  std::to_string(probeMemoryFrames)};
    const std::vector<std::string> levelPaced = {self, "--paced-level", pacedMs};
    const std::vector<std::string> picturePaced = {self, "--paced-picture", pacedMs};

    // The child processes first, while this one is still small; each pair or
    // round alternates which of the two goes first.
    std::fprintf(stderr, "bench: start-up...\n");
    Compared startUp;
    for (int round = 0; round < startUpRounds; ++round) {
        double probeMs, gameMs;
        if (round % 2 == 0) {
            probeMs = bench::measureStartUpMs(probeMemory, desktop);
            gameMs = bench::measureStartUpMs(game, desktop);
        } else {
            gameMs = bench::measureStartUpMs(game, desktop);
            probeMs = bench::measureStartUpMs(probeMemory, desktop);
        }
        startUp.add(probeMs, gameMs);
    }

    // Progress goes to standard error, which leaves standard output to the table and its notes.
    std::fprintf(stderr, "bench: peak memory...\n");
    Compared memory;
    std::string summary;
    for (int round = 0; round < memoryRounds; ++round) {
        const double probeMb = bench::measurePeakResidentMb(probeMemory, desktop, nullptr);
        // The whole game is played by this same binary with its scripted player. Each round
        // overwrites `summary`, so the line printed at the end is from the last one.
        const double gameMb =
            bench::measurePeakResidentMb({self, "--whole-game"}, desktop, &summary);
        memory.add(probeMb, gameMb);
    }

    // These stay empty without X, and median() cannot take an empty list, so every later use of
    // them sits behind haveX.
    Compared level, picture, scaled;
    std::vector<double> levelRate, scaledRate;
    if (haveX) {
        std::fprintf(stderr, "bench: paced CPU under X...\n");
        for (int round = 0; round < pacedRounds; ++round) {
            bench::PacedFigures probe = {}, oneX = {}, still = {}, threeX = {};
            // The order turns each round, so that no subject always follows the same one.
            for (int step = 0; step < 4; ++step) {
                // Over four steps each case comes up exactly once, so all four figures are filled.
                // Round 0 begins with the probe; round 1 runs level, picture, 3x, probe; round 4
                // is back to the order of round 0.
                switch ((round + step) % 4) {
                case 0: probe = bench::measurePaced(probePaced, desktop); break;
                case 1: oneX = bench::measurePaced(levelPaced, desktop); break;
                case 2: still = bench::measurePaced(picturePaced, desktop); break;
                default: threeX = bench::measurePaced(levelPaced, largeDesktop); break;
                }
            }
            level.add(probe.cpuPercent, oneX.cpuPercent);
            picture.add(probe.cpuPercent, still.cpuPercent);
            // The 1x level is the subject of one comparison and the reference here, so a single
            // run per round serves both.
            scaled.add(oneX.cpuPercent, threeX.cpuPercent);
            levelRate.push_back(oneX.frameRate);
            scaledRate.push_back(threeX.frameRate);
        }
    }
    // All children on these displays have been waited for by now. Without X this second stop does
    // nothing.
    small.stop();
    large.stop();

    // Has to come after the last child: a fork from here on would inherit the loaded game and
    // raise that child's peak memory. Both in-process measurements work on the Game built here, so
    // stopGame() follows them.
    bench::startGame();
    std::fprintf(stderr, "bench: level frames...\n");
    const bench::FrameFigures frames = bench::measureFrames(frameRuns, framesPerRun);
    std::fprintf(stderr, "bench: collision tests...\n");
    const bench::CollisionFigures collisions =
        bench::measureCollisions(collisionRuns, collisionCallsPerRun);
    bench::stopGame();

    const char* where = haveX ? "Xvfb at depth 24" : "the dummy driver";
    std::printf("Orbitrax benchmark: targets are ratios to a reference measured alongside; "
                "medians of repeated runs\n\n");
    row("Figure", "Measured", "Target", "Result");
    // Each dash run is its column's width plus the two spaces beside the text: 56 + 2 = 58, 14 + 2
    // = 16, 10 + 2 = 12 and 6 + 2 = 8.
    std::printf("|%s|%s|%s|%s|\n", std::string(58, '-').c_str(), std::string(16, '-').c_str(),
                std::string(12, '-').c_str(), std::string(8, '-').c_str());
    if (haveX) {
        infoRow("Paced CPU, bare 60 fps blit-and-flip probe (X, 1x)", level.referenceMedian(),
                " %", "%.2f");
        infoRow("Paced CPU, level, fire held, moving (X, 1x)", level.subjectMedian(), " %",
                "%.2f");
        infoRow("Paced CPU, welcome picture (X, 1x)", picture.subjectMedian(), " %", "%.2f");
        infoRow("Paced CPU, level at 3x, 960 x 720 (X)", scaled.subjectMedian(), " %", "%.2f");
        ratioRow("Level / probe, paced CPU under X", level.ratioMedian(), maxLevelToProbe);
        ratioRow("Picture screen / probe, paced CPU under X", picture.ratioMedian(),
                 maxPictureToProbe);
        ratioRow("Level at 3x / level at 1x, paced CPU under X", scaled.ratioMedian(),
                 maxScaledToUnscaled);
    } else {
        skippedRow("Level / probe, paced CPU under X");
        skippedRow("Picture screen / probe, paced CPU under X");
        skippedRow("Level at 3x / level at 1x, paced CPU under X");
    }
    infoRow("Level frame, worst case (dummy driver)", frames.levelFrameUs, " us", "%.1f");
    infoRow("Floor frame: background blit and present (dummy)", frames.floorFrameUs, " us",
            "%.1f");
    ratioRow("Worst-case level frame / floor frame", frames.ratio, maxFrameRatio);
    infoRow("collidesWith, solid pixels meet", collisions.hitNs, " ns", "%.0f");
    // Kept in a named string because infoRow() takes a bare pointer, which must stay valid through
    // the call.
    const std::string fullScan = "collidesWith, no pixel meets ("
                                 + std::to_string(collisions.scannedPairs) + " pairs)";
    infoRow(fullScan.c_str(), collisions.fullScanNs, " ns", "%.0f");
    infoRow("collidesWith, boxes apart", collisions.boxRejectedNs, " ns", "%.1f");
    infoRow("Start-up to the first flip, probe", startUp.referenceMedian(), " ms", "%.1f");
    infoRow("Start-up to the first flip, game", startUp.subjectMedian(), " ms", "%.1f");
    // The desktop's start-up is information only: where a player waits for
    // start-up is the handheld, and there it is counted in instructions.
    infoRow("Start-up, game / probe", startUp.ratioMedian(), " x", "%.2f");
    infoRow("Peak resident memory, probe", memory.referenceMedian(), " MB", "%.1f");
    infoRow("Peak resident memory, whole game", memory.subjectMedian(), " MB", "%.1f");
    ratioRow("Peak memory, whole game / probe", memory.ratioMedian(), maxMemoryRatio);
    std::printf("\nStart-up and memory measured on %s. Whole game: %s.\n", where,
                summary.c_str());
    if (haveX) {
        std::printf("Paced level ran %.1f frames a second at 1x, %.1f at 3x.\n",
                    bench::median(levelRate), bench::median(scaledRate));
    }
    std::printf("Runs: start-up %d pairs, memory %d pairs, paced CPU %d rounds x %u ms, "
                "frames %d x %d, collision tests %d x %d.\n",
                startUpRounds, memoryRounds, pacedRounds, pacedRunMs, frameRuns, framesPerRun,
                collisionRuns, collisionCallsPerRun);
    std::printf("%s\n", allPassed ? "All targets met." : "A target was missed.");
    // Skipped rows do not count as missed, so a run without X can return 0 on the frame and memory
    // ratios alone.
    return allPassed ? 0 : 1;
}
