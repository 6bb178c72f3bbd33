// Game: the tank shots' hit tests, the scoring and the fleet speed-up.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "game/Game.h"
#include "platform/audio/SoundPlayer.h"

namespace {

constexpr int brickHitPenalty = 5;  // points lost for shooting a shield

// Points for an invader: 10, 20, 30 in levels 1 to 3; for the mothership 100, 150, 200.
int invaderPoints(int levelIndex) { return 10 * levelIndex + 10; }
int mothershipPoints(int levelIndex) { return 50 * levelIndex + 100; }

// As the formation thins out, the survivors step faster.
struct SpeedUp {
    int remaining;
    Uint32 moveIntervalMs;
};
constexpr SpeedUp speedUps[] = {{20, 170}, {10, 120}, {5, 70}, {1, 20}};

}  // namespace

void Game::testTankShots(int levelIndex)
{
    for (unsigned i = 0; i < tankShots->size(); ++i) {
        VoBullet* shot = tankShots->get(i);
        if (!shot->active) {
            continue;
        }
        // The first thing the shot touches takes it: bricks, then invaders
        // from the bottom row up, then the mothership.
        shieldBounds.of(*shields);
        bool hit = shieldBounds.testBricksNear(*shields, *shot, [&](ShieldElement& brick) {
            if (!brick.collidesWith(shot)) {
                return false;
            }
            shot->active = false;
            score -= brickHitPenalty;
            return true;
        });
        for (int row = Fleet::rows - 1; row >= 0 && !hit; --row) {
            for (auto& invader : fleet->invaders[row]) {
                if (!hit && !invader->destroyed && invader->collidesWith(shot)) {
                    invaderDestroyed(*invader);
                    shot->active = false;
                    SoundPlayer::play(alienDeathSound);
                    score += invaderPoints(levelIndex);
                    hit = true;
                }
            }
        }
        if (!hit && fleet->mothershipActive && shot->collidesWith(fleet->mothership.get())) {
            SoundPlayer::play(fleet->mothershipHitSound);
            if (fleet->mothershipChannel != -1) {
                SoundPlayer::halt(fleet->mothershipChannel);
            }
            retireMothership();
            score += mothershipPoints(levelIndex);
            shot->active = false;
        }
    }
}

void Game::invaderDestroyed(Invader& invader)
{
    invader.destroyed = true;
    invader.hide();
    --fleet->remaining;
    for (const SpeedUp& speedUp : speedUps) {
        if (fleet->remaining != speedUp.remaining) {
            continue;
        }
        for (auto& row : fleet->invaders) {
            for (auto& other : row) {
                if (!other->destroyed) {
                    other->setMoveInterval(speedUp.moveIntervalMs);
                }
            }
        }
    }
}

void Game::retireMothership()
{
    VoSprite& mothership = *fleet->mothership;
    fleet->mothershipActive = false;
    mothership.destroyed = true;
    mothership.hide();
    mothership.setAnimationInterval(0);
    mothership.setMoveInterval(0);
}
