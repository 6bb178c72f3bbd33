// probe.cpp: the browser's cost floor: one 320 x 240 picture put on the page's canvas each frame, nothing else.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <SDL.h>

namespace {
constexpr int width = 320;  // pixels
constexpr int height = 240;
constexpr int stripes = 16;
constexpr Uint32 framePauseMs = 16;  // about 60 frames a second, as the game asks
}  // namespace

int main()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Surface* screen = SDL_SetVideoMode(width, height, 16, SDL_ANYFORMAT);
    // A 16-bit frame, as the game draws into, put on the screen the way the
    // game's display puts its frame.
    SDL_Surface* picture =
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
    if (!screen || !picture) {
        return 1;
    }
    for (int i = 0; i < stripes; ++i) {
        SDL_Rect stripe = {static_cast<Sint16>(i * width / stripes), 0,
                           static_cast<Uint16>(width / stripes), static_cast<Uint16>(height)};
        const Uint8 level = static_cast<Uint8>(i * 255 / (stripes - 1));
        SDL_FillRect(picture, &stripe, SDL_MapRGB(picture->format, level, 255 - level, 128));
    }
    for (;;) {
        SDL_BlitSurface(picture, nullptr, screen, nullptr);
        SDL_Flip(screen);
        SDL_Delay(framePauseMs);
    }
}
