// VideoDriver: whether the media layer's chosen video driver can show the game.
#pragma once

class VideoDriver {
public:
    // Null when the running video driver shows pictures on a display, a
    // frame buffer or (for tests) nowhere at all. Otherwise the reason: with
    // no display the media layer falls back to drawing in the terminal with
    // characters, which nobody can play.
    static const char* refusal();
};
