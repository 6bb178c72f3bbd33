// ScriptedRandom: a random-number seam that hands out a scripted sequence and counts draws.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <deque>

class ScriptedRandom {
public:
    // Installs itself; draws take `values` in turn, then `fallback` for ever.
    ScriptedRandom();
    ~ScriptedRandom();

    static std::deque<int> values;
    static int fallback;
    static unsigned draws;

private:
    static int next();
};
