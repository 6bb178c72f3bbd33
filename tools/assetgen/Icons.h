// Icons: the program's icon for desktop menus, as PNG files in the hicolor theme's layout.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>

namespace icons {

// Writes hicolor/NxN/apps/orbitrax.png below `root` for N = 32, 64 and 128:
// one 32-pixel design, the larger sizes pixel for pixel.
void writeAll(const std::string& root);

// Writes the browser's 512-pixel icons into `folder`: orbitrax-512.png and
// orbitrax-maskable-512.png, whose art keeps inside any launcher's mask.
void writeWebIcons(const std::string& folder);

}  // namespace icons
