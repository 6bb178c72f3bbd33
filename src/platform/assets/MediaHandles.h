// MediaHandles: owning pointers for the media layer's surfaces and sound chunks.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using SoundHandle = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
