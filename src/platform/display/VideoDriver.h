// VideoDriver: the media layer's video driver to the game: refused, windowed or a screen apart.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

// Video driver names are known here alone, in one table.
class VideoDriver {
public:
    // Null when the running video driver shows pictures on a display, a
    // frame buffer or (for tests) nowhere at all. Otherwise the reason: with
    // no display the media layer falls back to drawing in the terminal with
    // characters, which nobody can play.
    static const char* refusal();

    // Whether the running driver puts the game in a window on a desktop:
    // only there is the frame scaled and fullscreen a choice.
    static bool windowed();
};
