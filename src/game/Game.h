// Game: every asset, sprite, pool and counter of a game, the level sequence and the level loop.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include <memory>

#include "app/BitmapFont.h"
#include "app/VoSplashScreen.h"
#include "game/BulletPool.h"
#include "game/Fleet.h"
#include "game/FramePacer.h"
#include "game/ShieldBounds.h"
#include "game/ShieldWall.h"
#include "platform/PlayerInput.h"
#include "platform/assets/MediaHandles.h"
#include "platform/assets/PictureStore.h"
#include "platform/input/ControlRecord.h"
#include "sprite/VoSprite.h"

// A plain record of the game's state: the level sequence and the level loop
// read and write its fields directly.
class Game {
public:
    // Sets the video mode for a 320 x 240 frame of 16 bits per pixel and loads every asset.
    // The media layer and the mixer must be started.
    Game();
    ~Game();

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Plays the three levels, each after its title picture; 1 when all were
    // cleared, 0 when the lives ran out or the player quit.
    int play();
    // Runs frames of one level (0, 1 or 2) until it is cleared, lost or quit.
    void runLevel(int levelIndex);

    static constexpr int levelCount = 3;
    // First, so that it outlives every sprite: each sheet is decoded once a run.
    PictureStore pictures;
    std::unique_ptr<VoSplashScreen> levelScreens[levelCount];
    std::unique_ptr<VoSprite> tank;
    SDL_Surface* screen;  // the frame everything is drawn into (Display), not owned
    SurfaceHandle background;
    std::unique_ptr<BitmapFont> font;
    std::unique_ptr<VoSprite> tankExplosion;  // drawn over the tank
    int lives;
    int score;
    int cheatCount;  // extra lives taken with the extra-life key
    std::unique_ptr<Fleet> fleet;
    std::unique_ptr<ShieldWall> shields;
    std::unique_ptr<BulletPool> tankShots;
    float shotSpeed;  // vertical velocity of a new shot, pixels per move step, negative is up
    char caption[200];
    bool fireHeld;
    int tankSpeed;  // pixels per frame: -3, 0 or 3
    bool quit;
    // What the player does, as the feeder tells it once a frame: the
    // program's own (PlayerInput), or a test's script.
    ControlRecord controls;
    ControlFeeder* controlFeeder;
    SoundHandle laserSound;
    SoundHandle tankHitSound;
    SoundHandle alienDeathSound;
    SoundHandle alienBiteSound;
    SoundHandle alienSound;      // loops on channel 0 during a level
    SoundHandle heartbeatSound;  // loops on channel 1 during a level

    // Level set-up.
    void buildFleet(int levelIndex);
    void buildMothership();
    void destroyFleet();

    // Frame steps of the level loop, in the order they run; public like the
    // fields, so that each step can be driven on its own.
    void keepHeldControls();
    void updateCaption(int levelIndex);
    void takeControls();
    void pauseLevel();
    void moveTank();
    void fireTankShot();
    void testTankShots(int levelIndex);
    void marchFleet();
    void turnFleetAtEdge();
    void dropBombs();
    void updateMothership();
    bool testBombHits();
    void loseLifeToBomb();
    void testInvaderContacts();
    void testInvasion();

    // Rules shared by several steps.
    void invaderDestroyed(Invader& invader);
    void wearBrick(ShieldElement& brick);
    void explodeTank();
    void retireMothership();

private:
    PlayerInput playerInput;
    FramePacer pacer;
    ShieldBounds shieldBounds;  // for the shot, bomb and bite tests, kept between frames
};
