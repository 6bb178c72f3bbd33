// PictureConverter: pictures in the frame's format, 24-bit ones by tables as SDL's converter would.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

// Every picture of the game is a 24-bit BMP. SDL's general converter takes
// about twenty times as long as per-channel tables do and would be most of
// the program's start-up; the result here is the same pixel for pixel.
class PictureConverter {
public:
    // A copy of `picture` in the pixel format of the frame the game draws
    // into (Display::frame), as SDL_DisplayFormat makes one in the video
    // surface's; null when it cannot be made.
    static SDL_Surface* toFrame(SDL_Surface* picture);
};
