// Resampler: loads a WAV sound in the mixer's format, its samples resampled to the mixer's rate.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

class Resampler {
public:
    // Loads the WAV sound in `source`, which it closes, as a chunk in the
    // format the mixer was opened with. A sound at another sample rate is
    // resampled to the mixer's by a windowed-sinc filter, so that it plays at
    // its own pitch and speed and is as long as the file says, to the frame
    // (the media layer's own converter only halves or doubles a rate; in a
    // browser, the browser's decoder resamples instead). The
    // chunk of a sound of S seconds takes S times the mixer's rate times its
    // frame size, whatever the file's rate. Null, with the media layer's
    // error set, when the sound cannot be loaded or the mixer is not open.
    static Mix_Chunk* load(SDL_RWops* source);

    // The library's quality setting, 0 to 10 (filters of 8 to 256 taps): at
    // 3 the filter has 48 taps, enough for the mixer's 22050 Hz, and one
    // second of 48000 Hz stereo costs the device's ARMv5 core about 68
    // million instructions to load (a third more at 4).
    static constexpr int quality = 3;
};
