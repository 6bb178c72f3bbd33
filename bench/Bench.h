// Bench: the measurements of the benchmark and the helpers they share.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace bench {

// Monotonic wall-clock time in nanoseconds.
double nowNs();
double median(std::vector<double> values);

// The time seam of the in-process measurements: ticks advance only when the
// game pauses, by exactly the pause, so nothing sleeps and frames run back to
// back. `onPause` runs after each pause with the milliseconds asked for.
struct ScriptedTime {
    static Uint32 now;
    static void (*onPause)(Uint32 ms);
    static Uint32 ticks();
    static void delay(Uint32 ms);
    static void install(void (*onPause)(Uint32 ms));
};

// In-process figures, all measured on one Game built from bitmaps/ and sounds/.
struct FrameFigures {
    double levelFrameUs;  // median cost of a worst-case level frame
    double floorFrameUs;  // median cost of a frame that only blits the background and flips
    double ratio;         // median of the per-run ratios of the two, measured side by side
};
struct CollisionFigures {
    double hitNs;         // boxes overlap, solid pixels meet at once
    double fullScanNs;    // boxes overlap, no solid pixel in common: the whole overlap scanned
    double boxRejectedNs; // boxes apart
    int scannedPairs;     // pixel pairs in the overlap of the full scan
};

// Starts the media layer and the mixer as the entry does, and builds the Game.
void startGame();
void stopGame();
FrameFigures measureFrames(int runs, int framesPerRun);
CollisionFigures measureCollisions(int runs, int callsPerRun);

// Figures taken from child processes; call these first, while this process is
// still small, since a child's peak memory counts what it inherited at fork.
double measureStartUpMs(int runs);
struct WholeGameFigures {
    double peakResidentMb;  // 10^6 bytes
    std::string summary;    // what the child played
};
WholeGameFigures measureWholeGame(int runs, const char* self);

struct PacedFigures {
    double cpuPercent;  // user + system time over wall time, percent of one core
    double frameRate;   // level frames per second actually run
};
PacedFigures measurePacedPlay(int runs, Uint32 msPerRun, const char* self);

// The children's sides. This one plays one whole game through the entry with a scripted
// player and writes a summary line to `reportFd`. Returns the exit status.
int playWholeGame(int reportFd);
// This one plays level 1 for `levelMs` at the real pace through the entry
// and reports the CPU the process used meanwhile, and the frame rate.
int playPacedLevel(int reportFd, Uint32 levelMs);

}  // namespace bench
