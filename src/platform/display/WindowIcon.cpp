// WindowIcon: the compiled-in window icon, set as a surface and mask before the window opens.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/display/WindowIcon.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

// The window icon is the one installed with the desktop entry, compiled in.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wwrite-strings"
#include "../../../data/orbitrax.xpm"
#pragma GCC diagnostic pop

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

}  // namespace

// The icon is one character per pixel; the mask has one bit per pixel, most
// significant first, as SDL_WM_SetIcon takes it.
void WindowIcon::set()
{
    int width = 0, height = 0, colours = 0, charsPerPixel = 0;
    if (std::sscanf(orbitrax[0], "%d %d %d %d", &width, &height, &colours, &charsPerPixel) != 4
        || charsPerPixel != 1 || width <= 0 || height <= 0 || colours <= 0) {
        return;
    }
    Uint32 colourOf[256] = {};
    bool opaque[256] = {};
    for (int i = 1; i <= colours; ++i) {
        const char* line = orbitrax[i];
        const unsigned char key = static_cast<unsigned char>(line[0]);
        const char* hash = std::strchr(line, '#');
        if (hash && std::strlen(hash) >= 7) {
            const int r = hexDigit(hash[1]) * 16 + hexDigit(hash[2]);
            const int g = hexDigit(hash[3]) * 16 + hexDigit(hash[4]);
            const int b = hexDigit(hash[5]) * 16 + hexDigit(hash[6]);
            colourOf[key] = static_cast<Uint32>((r << 16) | (g << 8) | b);
            opaque[key] = true;
        }
    }
    SDL_Surface* icon =
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    if (!icon) {
        return;
    }
    const int maskPitch = (width + 7) / 8;
    std::vector<Uint8> mask(static_cast<size_t>(maskPitch * height), 0);
    for (int row = 0; row < height; ++row) {
        const char* pixels = orbitrax[1 + colours + row];
        Uint32* out =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + row * icon->pitch);
        for (int column = 0; column < width && pixels[column] != '\0'; ++column) {
            const unsigned char key = static_cast<unsigned char>(pixels[column]);
            out[column] = colourOf[key];
            if (opaque[key]) {
                mask[static_cast<size_t>(row * maskPitch + column / 8)] |=
                    static_cast<Uint8>(0x80 >> (column % 8));
            }
        }
    }
    SDL_WM_SetIcon(icon, mask.data());
    SDL_FreeSurface(icon);
}
