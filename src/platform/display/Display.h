// Display: the 16-bit frame the program draws into, and the one step that puts it on the display.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

// Everything is drawn into one frame of 320 x 240 pixels, 16 bits each. Where
// the video surface is itself such a surface (the handheld's framebuffer, the
// dummy driver), the frame is the video surface and presenting only flips it.
// Elsewhere the video surface keeps the display's own pixel format, and each
// present converts the frame into it once, scaled to whole-number blocks on a
// windowed desktop and centred with black borders in fullscreen.
class Display {
public:
    static constexpr int frameWidth = 320;   // pixels
    static constexpr int frameHeight = 240;  // pixels

    // Sets the video mode for a `width` x `height` frame and makes the frame;
    // the window's title and icon are set first. Returns the frame, or null
    // when no mode can be set.
    static SDL_Surface* open(int width, int height);

    // The surface everything is drawn into. Until open() has set a mode, and
    // whenever a mode was set some other way, that is the video surface.
    static SDL_Surface* frame();

    // Puts the frame on the display.
    static void present();

    // Puts the frame on the display when it differs from the frame shown last,
    // or when the display may have been spoiled since; returns whether it did.
    // For screens that show the same picture frame after frame.
    static bool presentIfChanged();

    // Looks at an event the program has just taken. Expose and activation
    // events mark the display as spoiled. On a windowed desktop F11 and
    // Alt+Enter toggle fullscreen; such a key press belongs to the display
    // and the result is true: the caller drops the event.
    static bool takeEvent(const SDL_Event& event);

    // Sets the window title, only when it differs from the one shown: on a
    // desktop each setting is a round trip to the window system.
    static void setCaption(const char* title);

    // Switches between the window and fullscreen; does nothing where the
    // driver has no windows.
    static void toggleFullscreen();

    // The largest whole-number scale at which a `width` x `height` frame fits
    // comfortably on a desktop of `desktopWidth` x `desktopHeight`, leaving
    // room for panels and window borders; 1 when the desktop size is unknown (0).
    static int windowScale(int width, int height, int desktopWidth, int desktopHeight);

    // The largest whole-number scale at which the frame fits on a screen of
    // the given size, at least 1.
    static int fullscreenScale(int width, int height, int screenWidth, int screenHeight);
};
