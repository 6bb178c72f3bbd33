// TestAssets: writes solid-colour stand-ins for every picture of the game.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "support/TestAssets.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <vector>

#include "support/Video.h"

namespace testassets {

namespace {

// Builds a temporary folder of single-colour BMP files and makes it the working folder while a
// Folder lives. The constructor notes the old folder, creates bitmaps/, writes one sheet per Strip
// through writeStrip() and changes folder last; the destructor changes back. The working folder
// belongs to the whole process, so nested Folders must end in reverse order.
struct Strip {
    const char* name;
    int frameWidth, frameHeight, frames;
    Uint8 r, g, b;
};

void writeStrip(const std::string& dir, const Strip& strip, bool idleFramesBlack = false)
{
    // Frames lie side by side, so the sheet is frameWidth * frames wide: a 6-frame strip of
    // 15-pixel frames takes 90 pixels.
    SDL_Surface* sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, strip.frameWidth * strip.frames,
                                              strip.frameHeight, 24, 0xFF, 0xFF00, 0xFF0000, 0);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, strip.r, strip.g, strip.b));
    if (idleFramesBlack) {
        // Covers frames 0 and 1, for 15-pixel frames the columns 0 to 29. The casts are needed
        // because braces do not allow narrowing to the rectangle's 16-bit sizes.
        SDL_Rect idle = {0, 0, static_cast<Uint16>(strip.frameWidth * 2),
                         static_cast<Uint16>(strip.frameHeight)};
        SDL_FillRect(sheet, &idle, 0);
    }
    SDL_SaveBMP(sheet, (dir + "/bitmaps/" + strip.name).c_str());
    SDL_FreeSurface(sheet);
}

}  // namespace

Folder::Folder()
{
    char cwd[PATH_MAX];
    previous = getcwd(cwd, sizeof cwd) ? cwd : ".";
    path = testvideo::tempDir();
    mkdir((path + "/bitmaps").c_str(), 0700);

    const char* pictures[] = {"level1.bmp",   "level2.bmp",      "level3.bmp",
                              "welcome.bmp",  "youwin.bmp",      "youlose.bmp",
                              "credits2.bmp", "scorescreen.bmp", "invasionbackground.bmp"};
    // Nine pictures in steps of 12 run from 10 to 106, well below the 250 of vera.bmp.
    Uint8 shade = 10;
    for (const char* picture : pictures) {
        // Each picture a different dark grey, so a test can tell them apart.
        writeStrip(path, {picture, 320, 240, 1, shade, shade, shade});
        shade = static_cast<Uint8>(shade + 12);
    }
    writeStrip(path, {"vera.bmp", 256, 256, 1, 250, 250, 250});

    const Strip sprites[] = {
        {"tank.bmp", tankWidth, tankHeight, 1, 0, 255, 0},
        {"laserblast.bmp", shotWidth, shotHeight, 1, 255, 255, 0},
        {"bomb.bmp", bombWidth, bombHeight, 1, 255, 0, 255},
        {"shieldelement.bmp", brickWidth, brickHeight, 8, 0, 128, 255},
        {"invader11.bmp", invaderWidth, invaderHeight, 2, 255, 0, 0},
        {"invader12.bmp", invaderWidth, invaderHeight, 2, 255, 64, 0},
        {"invader13.bmp", invaderWidth, invaderHeight, 2, 255, 128, 0},
        {"mothership2.bmp", mothershipWidth, mothershipHeight, 4, 128, 0, 255},
    };
    for (const Strip& sprite : sprites) {
        writeStrip(path, sprite);
    }
    writeStrip(path, {"damage2.bmp", tankWidth, tankHeight, 6, 255, 128, 0}, true);

    if (chdir(path.c_str()) != 0) {
        std::perror("chdir");
    }
}

Folder::~Folder()
{
    if (chdir(previous.c_str()) != 0) {
        std::perror("chdir");
    }
}

}  // namespace testassets
