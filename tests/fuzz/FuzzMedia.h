// FuzzMedia: the headless display and mixer every fuzz target works on, started once.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

namespace fuzzmedia {

// Starts SDL's dummy video in the game's 320 x 240 x 16 mode and, when asked,
// the mixer on the dummy audio driver. Later calls do nothing.
void start(bool withAudio);

// A folder of the fuzz run's own under $TMPDIR (or /tmp), created on the first call.
const char* scratchDir();

// Writes `size` bytes to `path`; false when it cannot.
bool writeFile(const char* path, const unsigned char* data, size_t size);

}  // namespace fuzzmedia
