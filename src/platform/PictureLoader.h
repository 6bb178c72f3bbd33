// PictureLoader: loads a BMP picture in the display's pixel format, or stops the program.
#pragma once

#include <SDL.h>

class PictureLoader {
public:
    // Loads the BMP at `path` (relative to the working directory) and converts
    // it to the pixel format of the frame the game draws into (Display); the
    // loaded copy is freed at once.
    // The video mode must be set. Every picture of the game is required, so a
    // missing or unreadable one ends the program: one line on standard error
    // naming the file and the reason, exit status 1.
    static SDL_Surface* load(const char* path);

    // Stops the program with status 1 after one line naming `path` and `reason`.
    [[noreturn]] static void fail(const char* path, const char* reason);
};
