// ScoreScreen: draws the score on its picture in every frame.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "app/ScoreScreen.h"

#include <cstdio>

#include "app/BitmapFont.h"

ScoreScreen::ScoreScreen(const char* path, int score)
    : VoSplashScreen(path), score(score), font(new BitmapFont())
{
}

ScoreScreen::~ScoreScreen()
{
    delete font;
}

void ScoreScreen::onDraw(SDL_Surface*)
{
    // 11 characters and the NUL cover every 32-bit value.
    char text[32];
    std::snprintf(text, sizeof text, "%d", score);
    font->drawText(scoreX, scoreY, text);
}
