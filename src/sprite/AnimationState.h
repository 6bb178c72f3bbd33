// AnimationState: one saved entry of a sprite's animation stack.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

struct AnimationState {
    unsigned frame;
    unsigned firstFrame;
    unsigned lastFrame;
    bool looping;
    int repeatsLeft;
    Uint32 animationInterval;  // ms
};
