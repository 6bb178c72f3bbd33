// ScoreScreen: the picture screen that shows the final score.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include "app/VoSplashScreen.h"

class BitmapFont;

class ScoreScreen : public VoSplashScreen {
public:
    // `score` is drawn at (scoreX, scoreY) over the picture at `path`.
    ScoreScreen(const char* path, int score);
    ~ScoreScreen() override;

    void onDraw(SDL_Surface* screen) override;

    int score;
    BitmapFont* font;

    static constexpr int scoreX = 100;  // pixels
    static constexpr int scoreY = 100;  // pixels
};
