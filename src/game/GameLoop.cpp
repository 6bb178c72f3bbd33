// Game: the level loop, its caption and status line, the controls and the tank.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <SDL_mixer.h>

#include <cstdio>

#include "game/Game.h"
#include "platform/EventPump.h"
#include "platform/display/Display.h"
#include "platform/draw/Drawing.h"
#include "platform/input/Controls.h"

namespace {

constexpr int tankStartX = 148;  // pixels
constexpr int tankY = 220;       // pixels
constexpr int tankMinX = 2;      // pixels
constexpr int tankStep = 3;      // pixels per frame

constexpr int shotOffsetX = 7;           // pixels right of the tank's x
constexpr int shotStartY = 219;          // pixels
constexpr Uint32 shotMoveIntervalMs = 20;

constexpr int statusX = 2;  // pixels
constexpr int statusY = 1;  // pixels

constexpr int alienSoundChannel = 0;
constexpr int heartbeatChannel = 1;
constexpr int loopForever = -1;

constexpr int extraLifeLimit = 9;  // the extra-life key works up to this many lives

}  // namespace

void Game::runLevel(int levelIndex)
{
    tank->setPosition(tankStartX, tankY);
    takeHeldControls();
    Mix_PlayChannel(alienSoundChannel, alienSound.get(), loopForever);
    Mix_PlayChannel(heartbeatChannel, heartbeatSound.get(), loopForever);

    pacer.reset();
    bool playing = !quit && lives > 0;
    while (playing) {
        pacer.startFrame();
        if (!fleet->mothershipActive && fleet->remaining == 0) {
            break;
        }
        // Built before the event is handled: the caption and the status line
        // show the frame's starting values.
        updateCaption(levelIndex);
        SDL_Event event;
        if (EventPump::poll(&event)) {
            handleEvent(event);
        }
        readGamepad();
        PlainCopy::draw(background.get(), screen);
        for (auto& shield : shields->bricks) {
            for (auto& brick : shield) {
                brick->update();
            }
        }
        moveTank();
        tankExplosion->setPosition(tank->getX(), tank->getY());
        fireTankShot();
        tankShots->updateAll();

        testTankShots(levelIndex);

        marchFleet();
        turnFleetAtEdge();
        dropBombs();
        fleet->bombs->updateAll();
        updateMothership();
        if (testBombHits()) {
            loseLifeToBomb();
        }
        testInvaderContacts();
        testInvasion();

        tank->update();
        tankExplosion->update();
        font->drawText(statusX, statusY, caption);
        Display::present();

        playing = !quit && lives > 0;
    }
    updateCaption(levelIndex);
}

void Game::updateCaption(int levelIndex)
{
    // " (C)" once an extra life was taken.
    std::snprintf(caption, sizeof caption, "Level:%d  Lives:%d   Score:%d  [%d]%s", levelIndex + 1,
                  lives, score, fleet->remaining, cheatCount == 0 ? "" : " (C)");
    Display::setCaption(caption);
}

void Game::takeHeldControls()
{
    const HeldControls held = Controls::held();
    padHeld = held.pad;

    // Fire is only let go here, never pressed: the press that ended the
    // picture is often still held, and a shot from the starting place would
    // hit the player's own shield.
    fireHeld = fireHeld && held.fire;
    // A direction still held keeps the tank going its way.
    const bool keepGoing = (tankSpeed < 0 && held.left) || (tankSpeed > 0 && held.right);
    if (!keepGoing) {
        tankSpeed = held.left ? -tankStep : held.right ? tankStep : 0;
    }
}

void Game::handleEvent(const SDL_Event& event)
{
    bool pressed = false;
    const Control control = Controls::meaning(event, pressed);
    switch (control) {
    case Control::giveUp:
        if (pressed) quit = true;
        break;
    case Control::fire:
        fireHeld = pressed;
        break;
    case Control::extraLife:
        // Only keys carry the extra life; it marks every caption from then on.
        if (pressed && lives <= extraLifeLimit) {
            ++lives;
            ++cheatCount;
        }
        break;
    case Control::left:
        // Releasing a direction only stops motion in that direction.
        if (pressed) {
            tankSpeed = -tankStep;
        } else if (tankSpeed < 0) {
            tankSpeed = 0;
        }
        break;
    case Control::right:
        if (pressed) {
            tankSpeed = tankStep;
        } else if (tankSpeed > 0) {
            tankSpeed = 0;
        }
        break;
    case Control::any:
    case Control::none:
        break;
    }
}

void Game::readGamepad()
{
    // Changes act as key presses and releases do.
    const PadControls now = Controls::pad();
    if (now.giveUp && !padHeld.giveUp) {
        quit = true;
    }
    if (now.fire != padHeld.fire) {
        fireHeld = now.fire;
    }
    if (now.direction != padHeld.direction) {
        if (now.direction != 0) {
            tankSpeed = now.direction * tankStep;
        } else if (tankSpeed * padHeld.direction > 0) {
            tankSpeed = 0;
        }
    }
    padHeld = now;
}

void Game::moveTank()
{
    int x = tank->getX() + tankSpeed;
    if (x < tankMinX) {
        x = tankMinX;
    }
    if (x > Display::frameWidth - tank->getWidth()) {
        x = Display::frameWidth - tank->getWidth();
    }
    tank->setPosition(x, tankY);
}

void Game::fireTankShot()
{
    if (!fireHeld) {
        return;
    }
    VoBullet* shot = tankShots->fire();
    if (!shot) {
        return;
    }
    Mix_PlayChannel(-1, laserSound.get(), 0);
    shot->setPosition(tank->getX() + shotOffsetX, shotStartY);
    shot->setVelocity(0, shotSpeed);
    shot->setMoveInterval(shotMoveIntervalMs);
}
