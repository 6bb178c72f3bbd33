// Screens: the full-screen pictures shown before, between and after the levels.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>

namespace screens {

// Writes the nine 320 x 240 pictures into the folder `bitmaps`.
void writeAll(const std::string& bitmaps);

}  // namespace screens
