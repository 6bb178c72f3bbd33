// PictureStore: the sheets of one run, each decoded at its first use.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/assets/PictureStore.h"

#include "platform/assets/PictureLoader.h"

namespace {
PictureStore* current = nullptr;
}

PictureStore::PictureStore() : sheets(), previous(current)
{
    current = this;
}

PictureStore::~PictureStore()
{
    current = previous;
}

SDL_Surface* PictureStore::sheet(const char* path, unsigned columns, unsigned rows,
                                 SurfaceHandle& owned)
{
    if (!current) {
        owned.reset(PictureLoader::loadSheet(path, columns, rows));
        return owned.get();
    }
    // The frame counts are part of the key: they decide whether the sheet is refused.
    const std::string key =
        std::string(path) + '\n' + std::to_string(columns) + 'x' + std::to_string(rows);
    SurfaceHandle& kept = current->sheets[key];
    if (!kept) {
        kept.reset(PictureLoader::loadSheet(path, columns, rows));
    }
    return kept.get();
}
