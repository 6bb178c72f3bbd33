// TestAssets: a working folder of plain stand-in pictures, so game tests do not depend on the art.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>

namespace testassets {

// Frame sizes of the stand-in sprites, in pixels. Every sprite is one solid
// colour, so pixel-exact tests hit wherever the boxes overlap, except the
// explosion's frames 0 and 1, which are black (nothing drawn while idle).
constexpr int tankWidth = 15, tankHeight = 12;
constexpr int shotWidth = 2, shotHeight = 6;
constexpr int bombWidth = 3, bombHeight = 6;
constexpr int brickWidth = 5, brickHeight = 10;
constexpr int invaderWidth = 16, invaderHeight = 12;
constexpr int mothershipWidth = 32, mothershipHeight = 14;

// Changes into a fresh folder holding every picture of the game under
// bitmaps/ (no sounds: a game without them plays silently). The destructor
// goes back to the previous folder.
class Folder {
public:
    Folder();
    ~Folder();

    std::string path;

private:
    std::string previous;
};

}  // namespace testassets
