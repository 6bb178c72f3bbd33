// Game: every asset, sprite, pool and counter of a game, and the level sequence.
#pragma once

#include <SDL.h>

class VoSplashScreen;

class Game {
public:
    // Sets the video mode (320 x 240, 16 bits per pixel) and loads every asset.
    Game();
    ~Game();

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Plays the three levels; 1 when all were cleared, 0 when lost or quit.
    int play();

    VoSplashScreen* levelScreens[3];
    SDL_Surface* screen;
    int score;

    static constexpr int screenWidth = 320;   // pixels
    static constexpr int screenHeight = 240;  // pixels
    static constexpr int screenBitsPerPixel = 16;
};
