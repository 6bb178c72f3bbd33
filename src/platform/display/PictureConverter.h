// PictureConverter: 24-bit pictures in the frame's format, as SDL's general converter makes them.
#pragma once

#include <SDL.h>

// Every picture of the game is a 24-bit BMP. SDL's general converter takes
// about twenty times as long as per-channel tables do and would be most of
// the program's start-up; the result here is the same pixel for pixel.
class PictureConverter {
public:
    // A copy of `picture` (24 bits a pixel, one byte a channel) in `format`
    // (16 or 32 bits, without alpha or palette). Null where the formats are
    // other ones or no surface can be made: SDL_ConvertSurface is left to do it.
    static SDL_Surface* convertTrueColour(SDL_Surface* picture, const SDL_PixelFormat* format);
};
