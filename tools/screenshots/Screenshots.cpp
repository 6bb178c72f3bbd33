// orbitrax-screenshots: renders the game's screens headlessly, for reviewing the art without playing.
//
// Usage: orbitrax-screenshots OUTPUT-FOLDER   (run from the repository root)
// Writes one BMP per picture screen and busy-level.bmp, a level frame with
// the formation, damaged shields, bombs, a shot, the mothership and the
// status line. scripts/screenshots.sh turns them into PNG files.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ScoreScreen.h"
#include "app/VoSplashScreen.h"
#include "game/Game.h"
#include "platform/Media.h"
#include "platform/TimeSource.h"
#include "platform/display/Display.h"

namespace {

// A clock that stands still unless told to move: the level frame is then
// exactly the state set up here.
Uint32 frozenNow = 100000;
Uint32 frozenTicks() { return frozenNow; }
void noDelay(Uint32) {}

void save(const std::string& folder, const char* name)
{
    const std::string path = folder + "/" + name + ".bmp";
    if (SDL_SaveBMP(Display::frame(), path.c_str()) != 0) {
        std::fprintf(stderr, "orbitrax-screenshots: cannot write %s: %s\n", path.c_str(),
                     SDL_GetError());
        std::exit(1);
    }
    std::printf("%s\n", path.c_str());
}

void renderPicture(VoSplashScreen& screen, const std::string& folder, const char* name)
{
    SDL_Surface* video = Display::frame();
    SDL_BlitSurface(screen.picture, &screen.pictureRect, video, nullptr);
    screen.onDraw(video);
    save(folder, name);
}

// A level in full swing: some invaders shot, shields bitten and bombed,
// bombs falling, a shot rising, the mothership crossing.
void renderBusyLevel(Game& game, const std::string& folder)
{
    game.lives = 3;
    game.score = 1370;
    game.buildFleet(1);
    game.buildMothership();
    Fleet& fleet = *game.fleet;
    const int shot[][2] = {{3, 1}, {3, 4}, {2, 4}, {0, 6}, {3, 6}};
    for (const auto& rc : shot) {
        Invader& invader = *fleet.invaders[rc[0]][rc[1]];
        invader.destroyed = true;
        invader.hide();
        --fleet.remaining;
    }
    for (auto& row : fleet.invaders) {
        for (auto& invader : row) {
            invader->setPosition(invader->getX() + 24, invader->getY() + 20);
        }
    }
    fleet.invaders[1][2]->setFrame(1);
    const int wear[3][10] = {{0, 1, 2, 3, 1, 0, 0, 2, 5, 7},
                             {7, 7, 4, 2, 0, 0, 1, 3, 6, 7},
                             {0, 0, 0, 1, 2, 2, 1, 0, 0, 0}};
    for (int s = 0; s < ShieldWall::shields; ++s) {
        for (int b = 0; b < ShieldWall::bricksPerShield; ++b) {
            ShieldElement& brick = *game.shields->bricks[s][b];
            brick.damage = wear[s][b];
            brick.destroyed = wear[s][b] == 7;
            brick.setFrame(static_cast<unsigned>(wear[s][b]));
        }
    }
    const int bombs[][2] = {{73, 118}, {150, 160}, {221, 95}, {261, 176}};
    for (unsigned i = 0; i < 4; ++i) {
        VoBullet& bomb = *fleet.bombs->get(i);
        bomb.active = true;
        bomb.setPosition(bombs[i][0], bombs[i][1]);
    }
    VoBullet& laser = *game.tankShots->get(0);
    laser.active = true;
    laser.setPosition(155, 150);

    fleet.mothershipActive = true;
    fleet.mothership->destroyed = false;
    fleet.mothership->show();
    fleet.mothership->setPosition(118, 5);
    fleet.mothership->setFrame(1);

    // One frame of the real loop draws it all; the queued Esc ends the level.
    SDL_Event quit = {};
    quit.type = SDL_KEYDOWN;
    quit.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&quit);
    game.runLevel(1);
    save(folder, "busy-level");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER (run from the repository root)\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // This tool is a harness: it picks the headless drivers itself.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TimeSource::install(frozenTicks, noDelay);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0
        || !Media::openMixer()) {
        std::fprintf(stderr, "orbitrax-screenshots: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    {
        Game game;
        const char* pictures[] = {"welcome", "youwin", "youlose", "credits2"};
        for (const char* name : pictures) {
            VoSplashScreen screen((std::string("bitmaps/") + name + ".bmp").c_str());
            renderPicture(screen, folder, name);
        }
        const char* titles[] = {"level1", "level2", "level3"};
        for (int i = 0; i < Game::levelCount; ++i) {
            renderPicture(*game.levelScreens[i], folder, titles[i]);
        }
        ScoreScreen score("bitmaps/scorescreen.bmp", 4370);
        renderPicture(score, folder, "scorescreen");
        renderBusyLevel(game, folder);
    }
    Mix_CloseAudio();
    SDL_Quit();
    return 0;
}
