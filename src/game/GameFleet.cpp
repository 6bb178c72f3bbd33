// Game: the fleet's march, bombs, the mothership, and the ways the tank loses lives.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "game/Game.h"
#include "platform/RandomSource.h"
#include "platform/audio/SoundPlayer.h"

namespace {

// The fleet turns when an invader reaches these x positions, then drops.
constexpr int leftTurnX = 4;     // pixels
constexpr int rightTurnX = 300;  // pixels
constexpr int dropPerTurn = 5;   // pixels

constexpr int bombOffsetX = 7;  // pixels right of the invader's x
constexpr int bombOffsetY = 9;  // pixels below the invader's y
constexpr float bombSpeed = 3.0f;  // pixels per move step, downwards
constexpr Uint32 bombMoveIntervalMs = 20;
constexpr int bombChanceScale = 1000;  // bombChance is in thousandths

// The mothership sets out on 7 draws in 10000, one draw per frame.
constexpr int mothershipChanceScale = 10000;
constexpr int mothershipThreshold = 9992;
constexpr float mothershipSpeed = 2.0f;  // pixels per move step
constexpr Uint32 mothershipMoveIntervalMs = 10;
constexpr Uint32 mothershipAnimationIntervalMs = 100;
constexpr int mothershipExitX = 320;  // pixels

// An invader this close above the tank's y has landed.
constexpr int invasionMargin = 10;  // pixels

constexpr unsigned explosionFirstFrame = 2;
constexpr unsigned explosionLastFrame = 5;
constexpr Uint32 explosionFrameMs = 90;

// The lowest invader of `column` that is still in play, or null.
Invader* lowestInvader(Fleet& fleet, int column)
{
    for (int row = Fleet::rows - 1; row >= 0; --row) {
        Invader* invader = fleet.invaders[row][column].get();
        if (!invader->destroyed) {
            return invader;
        }
    }
    return nullptr;
}

}  // namespace

void Game::marchFleet()
{
    for (auto& row : fleet->invaders) {
        for (auto& invader : row) {
            if (!invader->destroyed) {
                invader->update();
            }
        }
    }
}

void Game::turnFleetAtEdge()
{
    // Read once: the speed changes only at the turn, which ends the step.
    const bool movingLeft = fleet->movingLeft();
    const bool movingRight = fleet->movingRight();
    for (auto& row : fleet->invaders) {
        for (auto& invader : row) {
            if (invader->destroyed) {
                continue;
            }
            const bool atLeft = movingLeft && invader->getX() <= leftTurnX;
            const bool atRight = movingRight && invader->getX() >= rightTurnX;
            if (!atLeft && !atRight) {
                continue;
            }
            // One turn per frame, however many invaders are past the edge.
            fleet->speed = -fleet->speed;
            for (auto& turningRow : fleet->invaders) {
                for (auto& turning : turningRow) {
                    if (!turning->destroyed) {
                        turning->setVelocity(fleet->speed, 0);
                        turning->setPosition(turning->getX(), turning->getY() + dropPerTurn);
                    }
                }
            }
            return;
        }
    }
}

void Game::dropBombs()
{
    // One draw per column that still has an invader, left to right; only
    // the lowest invader of a column drops bombs.
    for (int column = 0; column < Fleet::columns; ++column) {
        Invader* invader = lowestInvader(*fleet, column);
        if (!invader) {
            continue;
        }
        if (RandomSource::next() % bombChanceScale >= invader->bombChance) {
            continue;
        }
        if (VoBullet* bomb = invader->bombPool->fire()) {
            bomb->setPosition(invader->getX() + bombOffsetX, invader->getY() + bombOffsetY);
            bomb->setVelocity(0, bombSpeed);
            bomb->setMoveInterval(bombMoveIntervalMs);
        }
    }
}

void Game::updateMothership()
{
    VoSprite& mothership = *fleet->mothership;
    if (!fleet->mothershipActive
        && RandomSource::next() % mothershipChanceScale > mothershipThreshold) {
        fleet->mothershipChannel =
            SoundPlayer::playOn(ReservedChannel::mothership, fleet->mothershipSound);
        mothership.setPosition(Fleet::mothershipStartX, Fleet::mothershipStartY);
        mothership.show();
        mothership.setVelocity(mothershipSpeed, 0);
        mothership.setMoveInterval(mothershipMoveIntervalMs);
        mothership.setAnimationInterval(mothershipAnimationIntervalMs);
        mothership.destroyed = false;
        fleet->mothershipActive = true;
    }
    if (fleet->mothershipActive) {
        mothership.update();
        if (mothership.getX() > mothershipExitX) {
            SoundPlayer::halt(ReservedChannel::mothership);
            retireMothership();
        }
    }
}

bool Game::testBombHits()
{
    bool tankHit = false;
    shieldBounds.of(*shields);
    BulletPool& bombs = *fleet->bombs;
    for (unsigned i = 0; i < bombs.size(); ++i) {
        VoBullet* bomb = bombs.get(i);
        if (!bomb->active) {
            continue;
        }
        // A brick stops the bomb silently and wears one step.
        shieldBounds.testBricksNear(*shields, *bomb, [&](ShieldElement& brick) {
            if (!brick.collidesWith(bomb)) {
                return false;
            }
            wearBrick(brick);
            bomb->active = false;
            return true;
        });
        if (bomb->active && tank->collidesWith(bomb)) {
            bomb->active = false;
            tankHit = true;
        }
    }
    return tankHit;
}

void Game::loseLifeToBomb()
{
    // However many bombs struck in the frame, one life is lost.
    SoundPlayer::play(tankHitSound);
    --lives;
    explodeTank();
}

void Game::testInvaderContacts()
{
    shieldBounds.of(*shields);
    for (int row = Fleet::rows - 1; row >= 0; --row) {
        for (auto& invader : fleet->invaders[row]) {
            if (invader->destroyed) {
                continue;
            }
            // An invader eats into every brick it overlaps, in every frame.
            shieldBounds.testBricksNear(*shields, *invader, [&](ShieldElement& brick) {
                if (brick.collidesWith(invader.get())) {
                    SoundPlayer::play(shields->biteSound);
                    wearBrick(brick);
                }
                return false;
            });
            // At most one invader runs into the tank per frame; it scores nothing.
            if (invader->collidesWith(tank.get())) {
                invaderDestroyed(*invader);
                SoundPlayer::play(tankHitSound);
                SoundPlayer::play(alienBiteSound);
                --lives;
                explodeTank();
                return;
            }
        }
    }
}

void Game::testInvasion()
{
    for (int column = 0; column < Fleet::columns; ++column) {
        Invader* invader = lowestInvader(*fleet, column);
        if (invader && invader->getY() >= tank->getY() - invasionMargin) {
            // An invader on the tank's line ends the level, whatever the lives.
            SoundPlayer::play(tankHitSound);
            explodeTank();
            lives = 0;
            return;
        }
    }
}

void Game::wearBrick(ShieldElement& brick)
{
    const int lastFrame = static_cast<int>(brick.frameCount) - 1;
    ++brick.damage;
    if (brick.damage > lastFrame) {
        brick.damage = lastFrame;
        brick.destroyed = true;
    }
    brick.setFrame(static_cast<unsigned>(brick.damage));
}

void Game::explodeTank()
{
    // Played once over the idle frames, which the animation stack brings back.
    tankExplosion->setFrameRange(explosionFirstFrame, explosionLastFrame);
    tankExplosion->setAnimation(explosionFrameMs, 1);
}
