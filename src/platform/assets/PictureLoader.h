// PictureLoader: loads a BMP picture in the display's pixel format, or stops the program.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>

#include "platform/assets/BmpHeader.h"

class PictureLoader {
public:
    // Loads the full-screen picture (a picture screen, the background, the
    // glyph sheet) at `path`, relative to the working directory, and converts
    // it to the pixel format of the frame the game draws into (Display); the
    // loaded copy is freed at once. Larger than maxPictureWidth x
    // maxPictureHeight it is refused: the game shows 320 x 240 of it.
    // The video mode must be set. Every picture of the game is required, so a
    // missing, unreadable or refused one ends the program: one line on
    // standard error naming the file and the reason, exit status 1. Only a
    // regular file is read, and its headers pass BmpHeader before the
    // media layer parses it.
    static SDL_Surface* load(const char* path);

    // As load(), for a sheet cut into `columns` x `rows` frames: refused
    // when a frame would be larger than the screen, where it could never be
    // shown whole. Counts of 0 are left to the caller to refuse.
    static SDL_Surface* loadSheet(const char* path, unsigned columns, unsigned rows);

    // The checks and conversion of load() on a file already in memory, for
    // a picture of at most `maxWidth` x `maxHeight` pixels: the picture, or
    // null with the reason set.
    static SDL_Surface* decode(const unsigned char* bytes, std::size_t size, std::string& reason,
                               long maxWidth = BmpHeader::maxSidePixels,
                               long maxHeight = BmpHeader::maxSidePixels);

    // Stops the program with status 1 after one line naming `path` and `reason`.
    [[noreturn]] static void fail(const char* path, const char* reason);

    // The largest picture file read for a picture of `width` x `height`
    // pixels: 4 bytes a pixel, and room for the headers, a colour table and
    // a colour profile.
    static std::size_t maxFileBytes(long width, long height);

    static constexpr long maxPictureWidth = 1280;    // pixels, four screens wide
    static constexpr long maxPictureHeight = 960;    // pixels, four screens high
    static constexpr std::size_t headroomBytes = 65536;
};
