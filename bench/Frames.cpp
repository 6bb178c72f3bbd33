// Frames: the in-process figures: a worst-case level frame against the floor, and collision tests.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <SDL_mixer.h>
#include <time.h>

#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "Bench.h"
#include "game/Game.h"
#include "platform/Media.h"
#include "platform/TimeSource.h"
#include "platform/display/Display.h"

namespace bench {

namespace {

std::unique_ptr<Game> game;

// Lowers level 1's formation (lowest row at y 120) until its lowest row
// overlaps the shields' top (y 190) by 6 of its 12 rows, still clear of the
// tank's line.
constexpr int descentToShields = 64;  // pixels

// The busiest level the game can be in: the full formation of level 1 come
// down to the shields, its lowest row eating into the bricks, all 16 bombs and
// the shot in flight, the mothership crossing and every shield brick damaged
// but standing. A frame changes some of that
// (a bomb stops in a brick, the shot takes an invader, the formation steps),
// so it is put back before every frame, outside the measured time.
class WorstCase {
public:
    void capture()
    {
        for (int row = 0; row < Fleet::rows; ++row) {
            for (int column = 0; column < Fleet::columns; ++column) {
                const Invader& invader = *game->fleet->invaders[row][column];
                homeX[row][column] = invader.getX();
                homeY[row][column] = invader.getY() + descentToShields;
            }
        }
        fleetSpeed = game->fleet->speed;
    }

    void restore()
    {
        Fleet& fleet = *game->fleet;
        fleet.speed = fleetSpeed;
        fleet.remaining = Fleet::rows * Fleet::columns;
        for (int row = 0; row < Fleet::rows; ++row) {
            for (int column = 0; column < Fleet::columns; ++column) {
                Invader& invader = *fleet.invaders[row][column];
                invader.destroyed = false;
                invader.show();
                invader.setPosition(homeX[row][column], homeY[row][column]);
                invader.setVelocity(fleetSpeed, 0);
            }
        }

        // Half the bombs in the air above the shields, half sunk into the
        // bricks' top rows, where they are tested pixel by pixel.
        BulletPool& bombs = *fleet.bombs;
        for (unsigned i = 0; i < bombs.size(); ++i) {
            VoBullet& bomb = *bombs.get(i);
            bomb.active = true;
            bomb.show();
            bomb.setPosition(12 + static_cast<int>(i) * 19, i % 2 == 0 ? 150 : 192);
            bomb.setVelocity(0, 3.0f);
            bomb.setMoveInterval(20);
        }
        VoBullet& shot = *game->tankShots->get(0);
        shot.active = true;
        shot.show();
        shot.setPosition(160, 150);
        shot.setVelocity(0, game->shotSpeed);
        shot.setMoveInterval(20);

        VoSprite& mothership = *fleet.mothership;
        if (!fleet.mothershipActive || mothership.getX() > 200) {
            fleet.mothershipActive = true;
            mothership.destroyed = false;
            mothership.show();
            mothership.setPosition(60, 5);
            mothership.setVelocity(2.0f, 0);
            mothership.setMoveInterval(10);
            mothership.setAnimationInterval(100);
        }

        for (int s = 0; s < ShieldWall::shields; ++s) {
            for (int b = 0; b < ShieldWall::bricksPerShield; ++b) {
                ShieldElement& brick = *game->shields->bricks[s][b];
                brick.damage = 1 + (s * ShieldWall::bricksPerShield + b) % 6;
                brick.destroyed = false;
                brick.setFrame(static_cast<unsigned>(brick.damage));
            }
        }
        game->lives = 4;
    }

private:
    int homeX[Fleet::rows][Fleet::columns] = {};
    int homeY[Fleet::rows][Fleet::columns] = {};
    float fleetSpeed = 0;
};

WorstCase worstCase;

// Frames are timed on this thread's CPU clock: time the thread spends
// waiting for a core that others hold is not charged to the frame.
double threadCpuNs()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// The floor: a frame that only blits the background and presents it.
double floorFrameNs()
{
    const double startNs = threadCpuNs();
    SDL_BlitSurface(game->background.get(), nullptr, game->screen, nullptr);
    Display::present();
    return threadCpuNs() - startNs;
}

// Bookkeeping of the level run: each pause between frames closes the frame
// that ran before it, runs one floor frame beside it, puts the worst case back
// and opens the next frame. Level and floor frames alternate one by one, so
// whatever else the machine does weighs on both alike.
struct LevelRun {
    int framesWanted = 0;
    int framesTimed = 0;
    bool frameOpen = false;
    double frameStartNs = 0;
    double levelNs = 0;
    double floorNs = 0;
};
LevelRun levelRun;

void betweenLevelFrames(Uint32)
{
    const double endNs = threadCpuNs();
    if (levelRun.frameOpen) {
        levelRun.levelNs += endNs - levelRun.frameStartNs;
        ++levelRun.framesTimed;
        levelRun.floorNs += floorFrameNs();
    }
    // The frame that starts now finishes the loop; it is not timed.
    if (levelRun.framesTimed >= levelRun.framesWanted) {
        game->quit = true;
        levelRun.frameOpen = false;
        return;
    }
    worstCase.restore();
    levelRun.frameOpen = true;
    levelRun.frameStartNs = threadCpuNs();
}

// Mean level and floor frames of one run, in microseconds.
std::pair<double, double> timeFrames(int frames)
{
    game->quit = false;
    game->fireHeld = false;
    game->tankSpeed = 0;
    worstCase.restore();
    // The loop's first frame starts without a pause, so timing begins with
    // the second.
    levelRun = LevelRun();
    levelRun.framesWanted = frames;
    ScriptedTime::install(betweenLevelFrames);
    game->runLevel(0);
    return {levelRun.levelNs / levelRun.framesTimed / 1000.0,
            levelRun.floorNs / levelRun.framesTimed / 1000.0};
}

double timeCollisions(VoSprite& called, VoSprite& other, int calls, bool expected)
{
    if (called.collidesWith(&other) != expected) {
        std::fprintf(stderr, "bench: a collision pair did not give %s\n",
                     expected ? "a hit" : "a miss");
        std::exit(2);
    }
    volatile int hits = 0;
    const double startNs = nowNs();
    for (int i = 0; i < calls; ++i) {
        hits = hits + (called.collidesWith(&other) ? 1 : 0);
    }
    return (nowNs() - startNs) / calls;
}

// Frames run for the instruction counts: `edge` is called with true just
// before each frame and with false just after it.
struct MarkedRun {
    int framesWanted = 0;
    int framesRun = 0;
    bool frameOpen = false;
    void (*edge)(bool frameStarts) = nullptr;
};
MarkedRun markedRun;

void betweenMarkedFrames(Uint32)
{
    if (markedRun.frameOpen) {
        markedRun.edge(false);
        ++markedRun.framesRun;
    }
    if (markedRun.framesRun >= markedRun.framesWanted) {
        game->quit = true;
        markedRun.frameOpen = false;
        return;
    }
    worstCase.restore();
    markedRun.frameOpen = true;
    markedRun.edge(true);
}

}  // namespace

void runLevelFrames(int frames, void (*edge)(bool frameStarts))
{
    game->quit = false;
    game->fireHeld = false;
    game->tankSpeed = 0;
    worstCase.restore();
    markedRun = MarkedRun();
    markedRun.framesWanted = frames;
    markedRun.edge = edge;
    ScriptedTime::install(betweenMarkedFrames);
    game->runLevel(0);
    TimeSource::restore();
}

void startGame()
{
    SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO);
    if (!Media::openMixer()) {
        std::fprintf(stderr, "bench: cannot open the mixer: %s\n", Mix_GetError());
        std::exit(2);
    }
    game = std::make_unique<Game>();
    game->buildFleet(0);
    game->buildMothership();
    worstCase.capture();
}

void stopGame()
{
    game.reset();
    Mix_CloseAudio();
    SDL_Quit();
}

FrameFigures measureFrames(int runs, int framesPerRun)
{
    std::vector<double> level, floor, ratio;
    for (int run = 0; run < runs; ++run) {
        const std::pair<double, double> frames = timeFrames(framesPerRun);
        level.push_back(frames.first);
        floor.push_back(frames.second);
        ratio.push_back(level.back() / floor.back());
    }
    TimeSource::restore();
    return {median(level), median(floor), median(ratio)};
}

CollisionFigures measureCollisions(int runs, int callsPerRun)
{
    int scannedPairs = 0;
    ScriptedTime::install(nullptr);
    // A shot in the middle of an invader, as the shot tests meet them.
    Invader& invader = *game->fleet->invaders[0][0];
    invader.show();
    invader.setPosition(100, 100);
    invader.setFrame(0);
    VoBullet& shot = *game->tankShots->get(0);
    shot.show();
    // Two invaders placed where their boxes overlap the most without a solid
    // pixel in common: every pixel pair of the overlap is looked at.
    Invader& neighbour = *game->fleet->invaders[0][1];
    neighbour.show();
    neighbour.setFrame(0);
    int bestArea = 0, bestDx = 0, bestDy = 0;
    for (int dy = -invader.getHeight() + 1; dy < invader.getHeight(); ++dy) {
        for (int dx = -invader.getWidth() + 1; dx < invader.getWidth(); ++dx) {
            neighbour.setPosition(invader.getX() + dx, invader.getY() + dy);
            const int area = (invader.getWidth() - std::abs(dx)) * (invader.getHeight() - std::abs(dy));
            if (area > bestArea && !invader.collidesWith(&neighbour)) {
                bestArea = area;
                bestDx = dx;
                bestDy = dy;
            }
        }
    }
    neighbour.setPosition(invader.getX() + bestDx, invader.getY() + bestDy);
    scannedPairs = bestArea;

    std::vector<double> hit, fullScan, rejected;
    for (int run = 0; run < runs; ++run) {
        shot.setPosition(invader.getX() + invader.getWidth() / 2 - 1,
                         invader.getY() + invader.getHeight() / 2 - 3);
        hit.push_back(timeCollisions(invader, shot, callsPerRun, true));
        fullScan.push_back(timeCollisions(invader, neighbour, callsPerRun, false));
        shot.setPosition(20, 200);
        rejected.push_back(timeCollisions(invader, shot, callsPerRun, false));
    }
    TimeSource::restore();
    return {median(hit), median(fullScan), median(rejected), scannedPairs};
}

}  // namespace bench
