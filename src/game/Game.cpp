// Game: construction with every asset, and the sequence of three levels.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "game/Game.h"

#include <cstdio>
#include <cstdlib>

#include "platform/assets/PictureLoader.h"
#include "platform/audio/SoundLoader.h"
#include "platform/display/Display.h"

namespace {

constexpr const char* levelTitlePaths[Game::levelCount] = {
    "bitmaps/level1.bmp", "bitmaps/level2.bmp", "bitmaps/level3.bmp"};

constexpr int startingLives = 4;
constexpr Uint32 levelTitleTimeoutSeconds = 10;
constexpr int levelBonusPoints = 1000;
// Applied after each cleared level: the shot climbs at -4.8, then -6.0, then -7.5 pixels per move
// step. The factor is positive, so the sign, and with it the upward direction, is kept.
constexpr float shotSpeedFactorPerLevel = 1.25f;
constexpr float firstLevelShotSpeed = -4.8f;  // pixels per move step, upwards
constexpr float fleetStartSpeed = 4.3f;       // pixels per move step, to the right

constexpr Uint32 explosionIdleIntervalMs = 120;
constexpr int bombCount = 16;
constexpr Uint32 bombIntervalMs = 200;

// Bricks stand 5 pixels apart; the shields 105 pixels apart, from x 30.
constexpr int firstBrickX = 30;
constexpr int shieldSpacing = 105;
constexpr int brickSpacing = 5;
constexpr int brickY = 190;
constexpr unsigned brickFrames = 8;

// Formation of level i: columns 35 + i pixels apart from x 10, rows 30 + i
// apart from y 30. Each invader steps and animates every 270 ms at first.
constexpr int formationLeft = 10;
constexpr int formationTop = 30;
constexpr int columnSpacing = 35;
constexpr int rowSpacing = 30;
constexpr unsigned invaderFrames = 2;
constexpr Uint32 invaderStartIntervalMs = 270;

struct InvaderKind {
    const char* path;
    int bombChance;  // thousandths per frame
};
constexpr InvaderKind invaderKinds[] = {
    {"bitmaps/invader11.bmp", 4},
    {"bitmaps/invader12.bmp", 12},
    {"bitmaps/invader13.bmp", 25},
};

constexpr const char* mothershipPath = "bitmaps/mothership2.bmp";
constexpr unsigned mothershipFrames = 4;

}  // namespace

Game::Game()
    : screen(nullptr), lives(0), score(0), cheatCount(0), shotSpeed(0), caption(),
      fireHeld(false), tankSpeed(0), quit(false), controls(),
      controlFeeder(&playerInput)
{
    screen = Display::open(Display::frameWidth, Display::frameHeight);
    if (!screen) {
        std::fprintf(stderr, "Orbitrax: cannot set the %dx%d video mode: %s\n", Display::frameWidth,
                     Display::frameHeight, SDL_GetError());
        std::exit(1);
    }

    for (int i = 0; i < levelCount; ++i) {
        levelScreens[i] = std::make_unique<VoSplashScreen>(levelTitlePaths[i]);
    }
    font = std::make_unique<BitmapFont>();

    tank = std::make_unique<VoSprite>("bitmaps/tank.bmp", 1u);
    tank->setColorKey(0, 0, 0);

    // Frames 0 and 1 idle over the tank until it is hit; 2 to 5 are the explosion.
    tankExplosion = std::make_unique<VoSprite>("bitmaps/damage2.bmp", 6u);
    tankExplosion->setColorKey(0, 0, 0);
    tankExplosion->setFrameRange(0, 1);
    tankExplosion->setAnimationInterval(explosionIdleIntervalMs);

    // One shot and no fire interval: a new shot as soon as the last one is gone.
    tankShots = std::make_unique<BulletPool>(1, "bitmaps/laserblast.bmp", 1u);
    tankShots->setColorKey(0, 0, 0);
    shotSpeed = firstLevelShotSpeed;

    laserSound = SoundLoader::load("sounds/laser.wav");
    tankHitSound = SoundLoader::load("sounds/tankhit.wav");
    alienDeathSound = SoundLoader::load("sounds/aliendeath.wav");
    alienBiteSound = SoundLoader::load("sounds/alienbite.wav");
    alienSound = SoundLoader::load("sounds/aliensound.wav");
    heartbeatSound = SoundLoader::load("sounds/heartbeat.wav");

    fleet = std::make_unique<Fleet>();
    fleet->speed = fleetStartSpeed;
    fleet->bombs = std::make_unique<BulletPool>(bombCount, "bitmaps/bomb.bmp", 1u);
    fleet->bombs->setColorKey(0, 0, 0);
    fleet->bombs->setFireInterval(bombIntervalMs);
    fleet->mothershipSound = SoundLoader::load("sounds/mothershipsound.wav");
    fleet->mothershipHitSound = SoundLoader::load("sounds/mothershiphit.wav");

    shields = std::make_unique<ShieldWall>();
    shields->biteSound = SoundLoader::load("sounds/alienbite.wav");
    for (int s = 0; s < ShieldWall::shields; ++s) {
        for (int b = 0; b < ShieldWall::bricksPerShield; ++b) {
            auto brick = std::make_unique<ShieldElement>("bitmaps/shieldelement.bmp", brickFrames);
            brick->setPosition(firstBrickX + shieldSpacing * s + brickSpacing * b, brickY);
            brick->setColorKey(0, 0, 0);
            shields->bricks[s][b] = std::move(brick);
        }
    }

    background.reset(PictureLoader::load("bitmaps/invasionbackground.bmp"));
}

Game::~Game() = default;

// Returns 1 only when every level ends with lives left and no quit request, otherwise 0. Lives and
// score carry over from level to level.
int Game::play()
{
    lives = startingLives;
    quit = false;
    cheatCount = 0;
    score = 0;

    for (int level = 0; level < levelCount; ++level) {
        // A quit request here only ends the title picture.
        levelScreens[level]->run(levelTitleTimeoutSeconds);
        buildFleet(level);
        buildMothership();
        runLevel(level);
        // Done before the checks below, so that a lost or abandoned game leaves no invaders behind
        // either.
        destroyFleet();

        if (lives < 1) {
            return 0;
        }
        if (quit) {
            return 0;
        }
        // Reached only after a cleared level, so a lost one earns neither the faster shot nor the
        // bonus.
        shotSpeed *= shotSpeedFactorPerLevel;
        score += levelBonusPoints;
    }
    return 1;
}

void Game::buildFleet(int levelIndex)
{
    // The remainder keeps the index inside the table; level 0 gets a bomb chance of 4, level 2 one
    // of 25.
    const InvaderKind& kind = invaderKinds[levelIndex % 3];
    // Counted up again from zero, to 4 x 7 = 28 for a full formation.
    fleet->remaining = 0;
    for (int row = 0; row < Fleet::rows; ++row) {
        for (int column = 0; column < Fleet::columns; ++column) {
            auto invader = std::make_unique<Invader>(kind.path, invaderFrames, kind.bombChance,
                                                     fleet->bombs.get());
            // At level index 2 the spacing is 37 by 32, so the bottom right invader starts at x 10
            // + 6 * 37 = 232, y 30 + 3 * 32 = 126.
            invader->setPosition(formationLeft + column * (columnSpacing + levelIndex),
                                 formationTop + row * (rowSpacing + levelIndex));
            invader->setColorKey(0, 0, 0);
            // Read from the fleet, not from fleetStartSpeed, which only the constructor applies,
            // so a changed speed lasts into the next level. The intervals below do start afresh.
            invader->setVelocity(fleet->speed, 0);
            invader->setMoveInterval(invaderStartIntervalMs);
            invader->setAnimationInterval(invaderStartIntervalMs);
            fleet->invaders[row][column] = std::move(invader);
            ++fleet->remaining;
        }
    }
}

void Game::buildMothership()
{
    // The previous level's mothership is released here: nothing refers to it.
    fleet->mothershipActive = false;
    fleet->mothership = std::make_unique<VoSprite>(mothershipPath, mothershipFrames);
    fleet->mothership->setColorKey(0, 0, 0);
    fleet->mothership->setPosition(Fleet::mothershipStartX, Fleet::mothershipStartY);
    fleet->mothership->hide();
    fleet->mothership->destroyed = true;
}

// Releases the invaders only. The bomb pool stays for the next level, and the mothership until
// buildMothership() replaces it.
void Game::destroyFleet()
{
    for (auto& row : fleet->invaders) {
        for (auto& invader : row) {
            invader.reset();
        }
    }
}
