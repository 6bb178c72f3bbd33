// Sprites: the game's sprite frames, also shown enlarged on the picture screens.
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
Image tankOverlay(int frame);
Image shot();
Image bomb();
Image brick(int damage);
Image invader(int kind, int frame);
Image mothership(int frame);

// Writes every sprite sheet into the folder `bitmaps`.
void writeAll(const std::string& bitmaps);

}  // namespace sprites
