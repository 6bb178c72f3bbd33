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

    // Whether `picture` is already stored as the frame is (the device
    // bundle's 5-6-5 files on its 16-bit screen), without key or alpha, so
    // that toFrame's copy would be a plain copy and the picture can be used
    // as it is.
    static bool inFrameFormat(const SDL_Surface* picture);
};
