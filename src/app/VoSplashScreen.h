// VoSplashScreen: a full-screen picture shown until input or a time-out.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

// The welcome, level title, result, score and credits pictures all run through
// this one screen loop; a subclass adds work through the four hooks.
class VoSplashScreen {
public:
    // Loads the BMP at `path` in the display format; the video mode must be set.
    explicit VoSplashScreen(const char* path);
    // Virtual so that a screen can be released through a base pointer.
    virtual ~VoSplashScreen();

    VoSplashScreen(const VoSplashScreen&) = delete;
    VoSplashScreen& operator=(const VoSplashScreen&) = delete;

    // Shows the picture until a key, mouse button or joystick button is
    // pressed, a quit request arrives, or `timeoutSeconds` whole seconds have
    // passed (0: no time-out). Input pending when it starts is discarded.
    void run(Uint32 timeoutSeconds);

    virtual void onEnter(SDL_Surface* screen);
    virtual void onFrame(SDL_Surface* screen);
    virtual void onDraw(SDL_Surface* screen);
    virtual void onLeave(SDL_Surface* screen);

    // True for the event types that end a screen: key press, mouse button
    // press, joystick button press and quit request.
    static bool endsScreen(Uint32 eventType);

    SDL_Rect pictureRect;
    SDL_Surface* picture;

    // Pause after every frame, in milliseconds: bounds the loop to ~100 frames a second.
    static constexpr Uint32 framePauseMs = 10;
};
