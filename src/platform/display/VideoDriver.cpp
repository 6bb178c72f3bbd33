// VideoDriver: the video drivers the game runs on, by the names the media layer gives them.
#include "platform/display/VideoDriver.h"

#include <SDL.h>

#include <strings.h>

namespace {
#ifndef __EMSCRIPTEN__
// SDL 1.2's desktop, frame buffer and headless drivers, and SDL2's desktop
// and frame buffer drivers as the SDL 1.2 API on SDL2 names them.
constexpr const char* playableDrivers[] = {"x11",     "dga",    "fbcon",  "directfb",
                                           "dummy",   "wayland", "kmsdrm"};
#endif
}  // namespace

const char* VideoDriver::refusal()
{
#ifdef __EMSCRIPTEN__
    // The browser's canvas is the one driver there.
    return nullptr;
#else
    char name[32] = {};
    if (!SDL_VideoDriverName(name, sizeof name)) {
        // Video has started, but the SDL 1.2 API on SDL2 cannot name its
        // driver after it was started again without audio. No driver of
        // that library draws in the terminal, and setting the mode tells
        // whether it can show the game.
        return nullptr;
    }
    for (const char* playable : playableDrivers) {
        if (strcasecmp(name, playable) == 0) {
            return nullptr;
        }
    }
    return "the video driver cannot show the game (no display?)";
#endif
}
