// Sprites: the game's sprite frames, also shown enlarged on the picture screens.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>

#include "Image.h"

namespace sprites {

// Frame sizes in pixels, fixed by where the game places things: the tank's
// gun sits at columns 7 and 8, a bomb leaves an invader 7 px in and 9 px
// down, and shield bricks stand 5 px apart.
constexpr int tankWidth = 16, tankHeight = 12;
constexpr int invaderWidth = 16, invaderHeight = 12;
constexpr int brickWidth = 5, brickHeight = 12;
constexpr int mothershipWidth = 32, mothershipHeight = 14;

constexpr int invaderKinds = 3;
constexpr int invaderFrames = 2;
constexpr int explosionFrames = 6;  // 2 idle frames, then 4 of the blast
constexpr int brickFrames = 8;      // undamaged to rubble
constexpr int mothershipFrames = 4;

Image tank();
// Drawn over the tank: frames 0 and 1 an idle glint of the cockpit window,
// 2 to 5 the explosion.
Image tankOverlay(int frame);
Image shot();
Image bomb();
// 0 undamaged, brickFrames - 1 rubble.
Image brick(int damage);
// kind 0 to 2, one per level.
Image invader(int kind, int frame);
Image mothership(int frame);

// Writes every sprite sheet into the folder `bitmaps`.
void writeAll(const std::string& bitmaps);

}  // namespace sprites
