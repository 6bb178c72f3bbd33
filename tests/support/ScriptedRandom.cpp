// ScriptedRandom: the scripted draws that tests install through the random seam.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "support/ScriptedRandom.h"

#include "platform/RandomSource.h"

std::deque<int> ScriptedRandom::values;
int ScriptedRandom::fallback = 999;
unsigned ScriptedRandom::draws = 0;

ScriptedRandom::ScriptedRandom()
{
    values.clear();
    // 999 drops no bomb (999 % 1000 is past every chance) and sends out no
    // mothership (999 % 10000 is not above 9992).
    fallback = 999;
    draws = 0;
    RandomSource::install(next);
}

ScriptedRandom::~ScriptedRandom()
{
    RandomSource::restore();
}

int ScriptedRandom::next()
{
    ++draws;
    if (values.empty()) {
        return fallback;
    }
    const int value = values.front();
    values.pop_front();
    return value;
}
