// Screens: the full-screen pictures shown before, between and after the levels.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace screens {

// One column of the welcome picture's panel: a heading over rows of a
// control and what it does.
struct ControlColumn {
    struct Row {
        std::string control;
        std::string action;
    };
    std::string heading;
    int x;        // pixels: where the heading and the controls start
    int actionX;  // pixels: where the actions start
    std::vector<Row> rows;
};

// The welcome picture listing `columns`, with `prompt` at the bottom.
Image welcome(const std::vector<ControlColumn>& columns, const std::string& prompt);
// The title picture of level `level` (0 is the first), with `prompt` at the bottom.
Image levelTitle(int level, const std::string& prompt);

// Writes the nine 320 x 240 pictures into the folder `bitmaps`.
void writeAll(const std::string& bitmaps);

}  // namespace screens
