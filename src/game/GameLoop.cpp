// Game: the level loop, its caption and status line, the controls and the tank.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <cstdio>

#include "game/Game.h"
#include "platform/TimeSource.h"
#include "platform/audio/SoundPlayer.h"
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

constexpr int extraLifeLimit = 9;  // the extra-life key works up to this many lives

// How often a paused level looks for input: the pace at which the media
// layer's own wait for an event looks, and the button device is read.
constexpr Uint32 pausedPollMs = 10;

// A press of `control` sends the tank at `speed`; its release stops only
// motion its way. When it went down and up within the frame, the record's
// held state tells which came last.
void steer(const ControlRecord& controls, Control control, int speed, int& tankSpeed)
{
    if (controls.pressed(control)) {
        tankSpeed = speed;
    }
    const bool releasedLast = controls.released(control) && !controls.held(control);
    if (releasedLast && tankSpeed * speed > 0) {
        tankSpeed = 0;
    }
}

}  // namespace

void Game::runLevel(int levelIndex)
{
    tank->setPosition(tankStartX, tankY);
    keepHeldControls();
    SoundPlayer::loop(ReservedChannel::alienSound, alienSound);
    SoundPlayer::loop(ReservedChannel::heartbeat, heartbeatSound);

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
        controlFeeder->feedFrame(controls);
        takeControls();
        if (!quit && (controls.pressed(Control::pause) || controls.pressed(Control::away))) {
            pauseLevel();
        }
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

void Game::keepHeldControls()
{
    controlFeeder->takeHeld(controls);

    // Fire is only let go here, never pressed: the press that ended the
    // picture is often still held, and a shot from the starting place would
    // hit the player's own shield.
    fireHeld = fireHeld && controls.held(Control::fire);
    // A direction still held keeps the tank going its way.
    const bool left = controls.held(Control::left);
    const bool right = controls.held(Control::right);
    const bool keepGoing = (tankSpeed < 0 && left) || (tankSpeed > 0 && right);
    if (!keepGoing) {
        tankSpeed = left ? -tankStep : right ? tankStep : 0;
    }
}

void Game::takeControls()
{
    if (controls.pressed(Control::giveUp)) {
        quit = true;
    }
    // The latest change wins: the record holds what it left.
    if (controls.pressed(Control::fire) || controls.released(Control::fire)) {
        fireHeld = controls.held(Control::fire);
    }
    // Only keys carry the extra life; it marks every caption from then on.
    if (controls.pressed(Control::extraLife) && lives <= extraLifeLimit) {
        ++lives;
        ++cheatCount;
    }
    steer(controls, Control::left, -tankStep, tankSpeed);
    steer(controls, Control::right, tankStep, tankSpeed);
    if (controls.pressed(Control::mute)) {
        SoundPlayer::toggleMute();
    }
}

void Game::pauseLevel()
{
    const char* const text = "Paused";
    int width = 0;
    for (const char* c = text; *c != 0; ++c) {
        width += font->widths[static_cast<unsigned char>(*c)];
    }
    font->drawText((Display::frameWidth - width) / 2,
                   (Display::frameHeight - BitmapFont::cellSize) / 2, text);
    // Shown once: from then on the same frame is shown again only if the
    // display was spoiled.
    Display::presentIfChanged();
    Display::setCaption(text);

    // The sprites' timers must not see the pause, or everything would jump
    // at once when it ends.
    TimeSource::stopClock();
    do {
        while (!controlFeeder->feedFrame(controls)) {
            TimeSource::delay(pausedPollMs);
        }
        // Fire and the directions let go meanwhile are let go in play too.
        takeControls();
        // A window uncovered or a fullscreen toggle shows the frame again.
        Display::presentIfChanged();
    } while (!quit && !controls.pressed(Control::pause) && !controls.pressed(Control::resume));
    TimeSource::startClock();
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
    SoundPlayer::play(laserSound);
    shot->setPosition(tank->getX() + shotOffsetX, shotStartY);
    shot->setVelocity(0, shotSpeed);
    shot->setMoveInterval(shotMoveIntervalMs);
}
