// PictureLoader: the single picture-loading path of the program.
#include "platform/PictureLoader.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Display.h"

// Each failed step ends in fail(), which never returns, so code after a check can rely on its
// pointer.
SDL_Surface* PictureLoader::load(const char* path)
{
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file) {
        fail(path, SDL_GetError());
    }
    // The 1 makes SDL close the file, even when loading fails.
    SDL_Surface* loaded = SDL_LoadBMP_RW(file, 1);
    if (!loaded) {
        fail(path, SDL_GetError());
    }
    SDL_Surface* converted = Display::convert(loaded);
    SDL_FreeSurface(loaded);
    if (!converted) {
        fail(path, SDL_GetError());
    }
    return converted;
}

void PictureLoader::fail(const char* path, const char* reason)
{
    std::fprintf(stderr, "Orbitrax: cannot load picture \"%s\": %s\n", path, reason);
    std::fflush(stderr);
    // Runs the atexit handlers, including SDL_Quit once Media::open has registered it.
    std::exit(1);
}
