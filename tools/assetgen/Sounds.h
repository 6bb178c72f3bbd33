// Sounds: the game's eight sound effects and loops.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>

namespace sounds {

// Writes the eight WAV files into the folder `folder`.
void writeAll(const std::string& folder);

}  // namespace sounds
