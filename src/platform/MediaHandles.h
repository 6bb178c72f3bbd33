// MediaHandles: owning pointers for the media layer's surfaces and sound chunks.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <memory>
#include <string>

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using SoundHandle = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// Loads a WAV sound. A sound that is missing, unreadable, not a regular file
// or refused by WavHeader gives a null handle and one line on standard error
// naming the file and the reason: playing it plays nothing, and the game
// goes on without it.
SoundHandle loadSound(const char* path);
// The checks and loading of loadSound() on a file already in memory; on
// failure a null handle with the reason set.
SoundHandle decodeSound(const unsigned char* bytes, std::size_t size, std::string& reason);
