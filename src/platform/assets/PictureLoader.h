// PictureLoader: loads a BMP picture in the display's pixel format, or stops the program.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>

class PictureLoader {
public:
    // Loads the BMP at `path` (relative to the working directory) and converts
    // it to the pixel format of the frame the game draws into (Display); the
    // loaded copy is freed at once.
    // The video mode must be set. Every picture of the game is required, so a
    // missing, unreadable or refused one ends the program: one line on
    // standard error naming the file and the reason, exit status 1. Only a
    // regular file is read, and its headers pass BmpHeader::check before the
    // media layer parses it.
    static SDL_Surface* load(const char* path);

    // The checks and conversion of load() on a file already in memory: the
    // picture, or null with the reason set.
    static SDL_Surface* decode(const unsigned char* bytes, std::size_t size, std::string& reason);

    // Stops the program with status 1 after one line naming `path` and `reason`.
    [[noreturn]] static void fail(const char* path, const char* reason);

    // The largest picture file read: the largest side squared, 4 bytes a
    // pixel, and room for the headers and a palette.
    static constexpr std::size_t maxFileBytes = 4096u * 4096u * 4u + 2048u;
};
