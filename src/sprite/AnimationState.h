// AnimationState: one saved entry of a sprite's animation stack.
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
