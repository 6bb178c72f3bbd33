// VideoDriver: the video drivers the game runs on, by the names the media layer gives them.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/display/VideoDriver.h"

#include <SDL.h>

#include <strings.h>

namespace {

struct PlayableDriver {
    const char* name;
    bool windowed;     // a desktop driver with windows
    bool textConsole;  // takes over the virtual terminal it draws on (see TextConsole)
};

// SDL 1.2's desktop, frame buffer and headless drivers, and SDL2's desktop
// and frame buffer drivers as the SDL 1.2 API on SDL2 names them: SDL 1.2
// names its X11 driver "x11", and on a newer desktop SDL2's may be "wayland".
constexpr PlayableDriver playableDrivers[] = {
    {"x11", true, false},    {"dga", false, false},     {"fbcon", false, true},
    {"directfb", false, false}, {"dummy", false, false}, {"wayland", true, false},
    {"kmsdrm", false, false},
};

// The running driver's entry in the table; null when it has another name.
// `named` tells whether the media layer gave a name at all.
const PlayableDriver* runningDriver(bool& named)
{
    char name[32] = {};
    named = SDL_VideoDriverName(name, sizeof name) != nullptr;
    if (!named) {
        return nullptr;
    }
    for (const PlayableDriver& playable : playableDrivers) {
        if (strcasecmp(name, playable.name) == 0) {
            return &playable;
        }
    }
    return nullptr;
}

}  // namespace

const char* VideoDriver::refusal()
{
#ifdef __EMSCRIPTEN__
    // The browser's canvas is the one driver there.
    return nullptr;
#else
    bool named = false;
    if (runningDriver(named) || !named) {
        // Without a name, video has started, but the SDL 1.2 API on SDL2
        // cannot name its driver after it was started again without audio.
        // No driver of that library draws in the terminal, and setting the
        // mode tells whether it can show the game.
        return nullptr;
    }
    return "the video driver cannot show the game (no display?)";
#endif
}

bool VideoDriver::windowed()
{
    bool named = false;
    const PlayableDriver* driver = runningDriver(named);
    return driver && driver->windowed;
}

bool VideoDriver::takesTextConsole()
{
    bool named = false;
    const PlayableDriver* driver = runningDriver(named);
    return driver && driver->textConsole;
}
