// Benchmark: measures the game headless and prints one table of figures against their targets.
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Bench.h"
#include "platform/TimeSource.h"

namespace bench {

double nowNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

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

void ScriptedTime::delay(Uint32 ms)
{
    now += ms;
    if (onPause) {
        onPause(ms);
    }
}

void ScriptedTime::install(void (*pauseHook)(Uint32 ms))
{
    onPause = pauseHook;
    TimeSource::install(ticks, delay);
}

}  // namespace bench

namespace {

// How many times each figure is taken; the table shows the median.
constexpr int startUpRuns = 11;
constexpr int wholeGameRuns = 3;
constexpr int frameRuns = 9;
constexpr int framesPerRun = 1000;
constexpr int collisionRuns = 9;
constexpr int collisionCallsPerRun = 200000;
constexpr int pacedRuns = 3;
constexpr Uint32 pacedRunMs = 3000;

// The targets.
constexpr double maxFrameRatio = 4.0;
constexpr double maxStartUpMs = 100.0;
constexpr double maxPeakResidentMb = 24.0;
constexpr double maxPacedCpuPercent = 2.0;

bool allPassed = true;

void row(const char* figure, const char* measured, const char* target, const char* result)
{
    std::printf("| %-52s | %14s | %10s | %-6s |\n", figure, measured, target, result);
}

void checkedRow(const char* figure, double value, const char* unit, const char* format,
                double limit)
{
    char measured[32], target[32];
    std::snprintf(measured, sizeof measured, format, value);
    std::strncat(measured, unit, sizeof measured - std::strlen(measured) - 1);
    std::snprintf(target, sizeof target, format, limit);
    std::string targetText = std::string("<= ") + target + unit;
    const bool pass = value <= limit;
    allPassed = allPassed && pass;
    row(figure, measured, targetText.c_str(), pass ? "PASS" : "FAIL");
}

void infoRow(const char* figure, double value, const char* unit, const char* format)
{
    char measured[32];
    std::snprintf(measured, sizeof measured, format, value);
    std::strncat(measured, unit, sizeof measured - std::strlen(measured) - 1);
    row(figure, measured, "-", "info");
}

}  // namespace

int main(int argc, char** argv)
{
    // A harness, not the program: it chooses SDL's dummy drivers itself.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (argc == 2 && std::strcmp(argv[1], "--whole-game") == 0) {
        return bench::playWholeGame(3);
    }
    if (argc == 3 && std::strcmp(argv[1], "--paced-play") == 0) {
        return bench::playPacedLevel(3, static_cast<Uint32>(std::atol(argv[2])));
    }
    struct stat folder;
    if (stat("bitmaps", &folder) != 0 || stat("sounds", &folder) != 0) {
        std::fprintf(stderr, "bench: run me from the repository root, beside bitmaps/ and sounds/\n");
        return 2;
    }

    // The child processes first, while this one is still small.
    std::fprintf(stderr, "bench: start-up...\n");
    const double startUpMs = bench::measureStartUpMs(startUpRuns);
    std::fprintf(stderr, "bench: whole game...\n");
    const bench::WholeGameFigures wholeGame = bench::measureWholeGame(wholeGameRuns, argv[0]);
    std::fprintf(stderr, "bench: paced play...\n");
    const bench::PacedFigures paced = bench::measurePacedPlay(pacedRuns, pacedRunMs, argv[0]);

    bench::startGame();
    std::fprintf(stderr, "bench: level frames...\n");
    const bench::FrameFigures frames = bench::measureFrames(frameRuns, framesPerRun);
    std::fprintf(stderr, "bench: collision tests...\n");
    const bench::CollisionFigures collisions =
        bench::measureCollisions(collisionRuns, collisionCallsPerRun);
    bench::stopGame();

    std::printf("Orbitrax benchmark: dummy video and audio drivers, medians of repeated runs\n\n");
    row("Figure", "Measured", "Target", "Result");
    std::printf("|%s|%s|%s|%s|\n", std::string(54, '-').c_str(), std::string(16, '-').c_str(),
                std::string(12, '-').c_str(), std::string(8, '-').c_str());
    infoRow("Level frame, worst case", frames.levelFrameUs, " us", "%.1f");
    infoRow("Floor frame: background blit and flip", frames.floorFrameUs, " us", "%.1f");
    checkedRow("Worst-case level frame / floor frame", frames.ratio, " x", "%.2f", maxFrameRatio);
    infoRow("collidesWith, solid pixels meet", collisions.hitNs, " ns", "%.0f");
    const std::string fullScan = "collidesWith, boxes overlap, no pixel meets ("
                                 + std::to_string(collisions.scannedPairs) + " pairs)";
    infoRow(fullScan.c_str(), collisions.fullScanNs, " ns", "%.0f");
    infoRow("collidesWith, boxes apart", collisions.boxRejectedNs, " ns", "%.1f");
    checkedRow("Start-up: process start to the first flip", startUpMs, " ms", "%.1f",
               maxStartUpMs);
    checkedRow("Peak resident memory of a whole game", wholeGame.peakResidentMb, " MB", "%.1f",
               maxPeakResidentMb);
    checkedRow("CPU per second of paced play, one core", paced.cpuPercent, " %", "%.2f",
               maxPacedCpuPercent);
    std::printf("\nWhole game: %s. Paced play ran %.1f frames a second.\n",
                wholeGame.summary.c_str(), paced.frameRate);
    std::printf("Runs: start-up %d, whole game %d, frames %d x %d, collision tests %d x %d, "
                "paced play %d x %u ms.\n",
                startUpRuns, wholeGameRuns, frameRuns, framesPerRun, collisionRuns,
                collisionCallsPerRun, pacedRuns, pacedRunMs);
    std::printf("%s\n", allPassed ? "All targets met." : "A target was missed.");
    return allPassed ? 0 : 1;
}
