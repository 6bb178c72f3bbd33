// Game: construction and the level sequence.
#include "game/Game.h"

#include <cstdio>
#include <cstdlib>

#include "app/VoSplashScreen.h"

Game::Game() : levelScreens(), screen(nullptr), score(0)
{
    screen = SDL_SetVideoMode(screenWidth, screenHeight, screenBitsPerPixel, 0);
    if (!screen) {
        std::fprintf(stderr, "Orbitrax: cannot set the %dx%d video mode: %s\n", screenWidth,
                     screenHeight, SDL_GetError());
        std::exit(1);
    }
    levelScreens[0] = new VoSplashScreen("bitmaps/level1.bmp");
    levelScreens[1] = new VoSplashScreen("bitmaps/level2.bmp");
    levelScreens[2] = new VoSplashScreen("bitmaps/level3.bmp");
}

Game::~Game()
{
    for (VoSplashScreen* s : levelScreens) {
        delete s;
    }
}

int Game::play()
{
    return 0;
}
