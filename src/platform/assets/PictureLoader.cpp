// PictureLoader: the single picture-loading path of the program.
#include "platform/assets/PictureLoader.h"

#include <cstdio>
#include <cstdlib>

#include "platform/assets/AssetFile.h"
#include "platform/assets/BmpHeader.h"
#include "platform/display/PictureConverter.h"

SDL_Surface* PictureLoader::load(const char* path)
{
    std::string bytes;
    std::string reason;
    if (!AssetFile::read(path, maxFileBytes, bytes, reason)) {
        fail(path, reason.c_str());
    }
    SDL_Surface* picture =
        decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), reason);
    if (!picture) {
        fail(path, reason.c_str());
    }
    return picture;
}

SDL_Surface* PictureLoader::decode(const unsigned char* bytes, std::size_t size,
                                   std::string& reason)
{
    if (const char* refused = BmpHeader::check(bytes, size)) {
        reason = refused;
        return nullptr;
    }
    SDL_RWops* memory = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    SDL_Surface* loaded = memory ? SDL_LoadBMP_RW(memory, 1) : nullptr;
    if (!loaded) {
        reason = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* converted = PictureConverter::toFrame(loaded);
    SDL_FreeSurface(loaded);
    if (!converted) {
        reason = SDL_GetError();
    }
    return converted;
}

void PictureLoader::fail(const char* path, const char* reason)
{
    std::fprintf(stderr, "Orbitrax: cannot load picture \"%s\": %s\n", path, reason);
    std::fflush(stderr);
    std::exit(1);
}
