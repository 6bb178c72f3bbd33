// PictureStore: each sprite sheet read and decoded once while a store lives, however many use it.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include <map>
#include <string>

#include "platform/assets/MediaHandles.h"

// Thirty shield bricks, fifty invaders a level and sixteen bombs each cut
// their frames from one sheet; decoding it for each of them would be most of
// the start-up and, with large sheets, most of the memory. While a store lives
// (the game holds one), each sheet is read and decoded at its first use and
// handed to every later sprite of the same sheet. A sprite copies its frames
// out of the sheet, so it never changes the shared one.
class PictureStore {
public:
    // Becomes the store sheets are kept in until it is destroyed.
    PictureStore();
    // Frees the kept sheets; the store that was current before becomes so again.
    ~PictureStore();

    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // The sheet at `path` cut into `columns` x `rows` frames, as
    // PictureLoader::loadSheet loads it (and stops the program on failure).
    // With a store alive the store keeps it and `owned` stays empty; without
    // one the caller owns it through `owned`. Not to be changed either way.
    static SDL_Surface* sheet(const char* path, unsigned columns, unsigned rows,
                              SurfaceHandle& owned);

private:
    std::map<std::string, SurfaceHandle> sheets;
    PictureStore* previous;
};
