// PictureFuzz: any bytes as a picture, through the picture gate to a full-screen blit, a sprite sheet's frames and the glyph sheet.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzMedia.h"
#include "app/BitmapFont.h"
#include "platform/assets/PictureLoader.h"
#include "platform/display/Display.h"
#include "sprite/VoSprite.h"

namespace {

// The sprite and the font take their pictures by path, as the game gives them.
std::string pictureFile(const char* name, const uint8_t* data, size_t size)
{
    const std::string path = std::string(fuzzmedia::scratchDir()) + "/" + name;
    return fuzzmedia::writeFile(path.c_str(), data, size) ? path : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t inputSize)
{
    fuzzmedia::start(false);
    if (inputSize < 1) {
        return 0;
    }
    // The first byte picks the use and the cut; the rest is the file.
    const uint8_t use = input[0];
    const uint8_t* data = input + 1;
    const size_t size = inputSize - 1;

    std::string reason;
    SDL_Surface* picture = PictureLoader::decode(data, size, reason);
    if (!picture) {
        return 0;
    }
    SDL_Surface* screen = SDL_GetVideoSurface();
    switch (use % 3) {
    case 0: {
        // A full-screen picture, as the picture screens and the background draw it.
        SDL_BlitSurface(picture, nullptr, screen, nullptr);
        break;
    }
    case 1: {
        const unsigned columns = 1u + (use >> 2) % 8u;
        const unsigned rows = 1u + (use >> 5) % 2u;
        // The sprite refuses a sheet too small for its frames, or with frames
        // larger than the screen, by ending the program; those refusals are
        // covered by the suite, so they are skipped here.
        const unsigned frameWidth = unsigned(picture->w) / columns;
        const unsigned frameHeight = unsigned(picture->h) / rows;
        if (frameWidth == 0 || frameHeight == 0 || frameWidth > unsigned(Display::frameWidth) ||
            frameHeight > unsigned(Display::frameHeight)) {
            break;
        }
        const std::string path = pictureFile("sheet.bmp", data, size);
        if (path.empty()) {
            break;
        }
        VoSprite a(path.c_str(), columns, rows);
        VoSprite b(path.c_str(), columns, rows);
        a.setColorKey(0, 0, 0);
        b.setColorKey(0, 0, 0);
        a.setFrame(columns * rows - 1);
        a.setPosition(100, 100);
        b.setPosition(100 + b.getWidth() / 2, 100 + b.getHeight() / 2);
        a.pixelsOverlap(&b);
        a.draw(screen);
        b.draw(screen);
        break;
    }
    default: {
        // The glyph sheet is read from bitmaps/vera.bmp below the working
        // folder; a full-screen picture larger than the game reads ends the
        // program, as the suite covers.
        if (picture->w > PictureLoader::maxPictureWidth || picture->h > PictureLoader::maxPictureHeight) {
            break;
        }
        const std::string bitmaps = std::string(fuzzmedia::scratchDir()) + "/bitmaps";
        mkdir(bitmaps.c_str(), 0700);
        if (pictureFile("bitmaps/vera.bmp", data, size).empty() ||
            chdir(fuzzmedia::scratchDir()) != 0) {
            break;
        }
        BitmapFont font;
        font.drawText(4, 4, "Level:3  Lives:4   Score:12345  [55]");
        break;
    }
    }
    SDL_FreeSurface(picture);
    return 0;
}
