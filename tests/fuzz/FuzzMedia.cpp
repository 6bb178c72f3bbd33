// FuzzMedia: dummy drivers, the game's video mode and a scratch folder for the fuzz targets.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "FuzzMedia.h"

#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Media.h"

namespace fuzzmedia {

// Brings SDL up without a real display or sound card and gives fuzz targets a place for files. A
// failed start aborts with a message, so no input runs without a screen. The scratch folder is
// made once per process, and its path goes into the names that the file writer opens.
void start(bool withAudio)
{
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | (withAudio ? SDL_INIT_AUDIO : 0)) != 0 ||
        !SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE)) {
        std::fprintf(stderr, "fuzz: cannot start SDL: %s\n", SDL_GetError());
        std::abort();
    }
    if (withAudio && !Media::openMixer()) {
        std::fprintf(stderr, "fuzz: cannot open the mixer: %s\n", Mix_GetError());
        std::abort();
    }
}

const char* scratchDir()
{
    static const std::string dir = [] {
        const char* base = std::getenv("TMPDIR");
        std::string name = std::string(base && *base ? base : "/tmp") + "/orbitrax-fuzz-XXXXXX";
        // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer.
        if (!mkdtemp(&name[0])) {
            std::abort();
        }
        return name;
    }();
    return dir.c_str();
}

bool writeFile(const char* path, const unsigned char* data, size_t size)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        return false;
    }
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    // Buffered bytes may fail to reach the disk until fclose, so its result counts too; calling it
    // first closes the file even after a short write.
    return std::fclose(file) == 0 && written;
}

}  // namespace fuzzmedia
