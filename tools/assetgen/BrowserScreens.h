// BrowserScreens: the welcome and level title pictures as a browser shows them, for keys or touch.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>

namespace browser_screens {

// Writes keys/welcome.bmp (the keyboard and a gamepad, for a desktop) and
// touch/welcome.bmp and touch/level1.bmp to level3.bmp (the page's touch
// controls) below `folder`. The page puts them in place of the game's own
// pictures of the same names.
void writeAll(const std::string& folder);

}  // namespace browser_screens
