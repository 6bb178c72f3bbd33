// Bench: the measurements of the benchmark and the helpers they share.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>
#include <sys/types.h>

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
    double levelFrameUs;  // median cost of a worst-case level frame, thread CPU time
    double floorFrameUs;  // median cost of a frame that only blits the background and presents
    double ratio;         // median of the per-run ratios of the two, frames alternating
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
// Runs worst-case level frames back to back; `edge` is called with true just
// before each frame and with false just after it (the device's counts mark
// the frame there).
void runLevelFrames(int frames, void (*edge)(bool frameStarts));
CollisionFigures measureCollisions(int runs, int callsPerRun);
// Loads one second of sound at `rateHz` through the sound loader, with the
// mixer open as the game opens it; `edge` is called with true just before
// the load and with false just after it. Non-zero when the mixer cannot be
// opened or the sound is refused.
int loadMarkedSound(unsigned rateHz, unsigned channels, unsigned bits, void (*edge)(bool starts));

// Where a child process draws: SDL's dummy driver, or an X server.
struct Screen {
    std::string display;  // ":N"; empty for the dummy driver
};

// An Xvfb at depth 24 of the given size, started by the benchmark and ended
// with it. start() is false where none can be started.
class XServer {
public:
    bool start(int width, int height);
    void stop();
    ~XServer();
    std::string display;
    pid_t pid = -1;
};

// Figures taken from child processes, one run each; call these before the
// in-process figures, while this process is still small, since a child's
// peak memory counts what it inherited at fork. `argv` starts with the program.
// Milliseconds from process start to the first flip.
double measureStartUpMs(const std::vector<std::string>& argv, const Screen& screen);
// 10^6 bytes; `report` gets what the child wrote on its report pipe.
double measurePeakResidentMb(const std::vector<std::string>& argv, const Screen& screen,
                             std::string* report);
struct PacedFigures {
    double cpuPercent;  // user + system time over wall time, percent of one core
    double frameRate;   // frames a second actually run
};
PacedFigures measurePaced(const std::vector<std::string>& argv, const Screen& screen);

// The children's sides. This one plays one whole game through the entry with a scripted
// player and writes a summary line to `reportFd`. Returns the exit status.
int playWholeGame(int reportFd);
// This one runs the game through the entry at the real pace and reports the
// CPU the process used, and the frames a second, over `lengthMs` of either
// level 1 (fire held, moving) or the welcome picture (nothing pressed).
enum class PacedSubject { level, picture };
int playPaced(int reportFd, PacedSubject subject, Uint32 lengthMs);

}  // namespace bench
