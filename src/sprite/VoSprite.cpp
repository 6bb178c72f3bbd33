// VoSprite: construction, frames, colour key, drawing and the on-screen test.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "sprite/VoSprite.h"

#include <cstdio>

#include "platform/TimeSource.h"
#include "platform/assets/PictureLoader.h"
#include "platform/assets/PictureStore.h"
#include "platform/display/Display.h"
#include "sprite/FloatBits.h"

namespace {
// A new frame is converted to the display format at once, so these masks only
// describe its short-lived first surface.
constexpr Uint32 frameRedMask = 0x000000FF;
constexpr Uint32 frameGreenMask = 0x0000FF00;
constexpr Uint32 frameBlueMask = 0x00FF0000;
constexpr Uint32 frameAlphaMask = 0xFF000000;

// Stops the program when cutting `sheetSize` pixels into `count` would leave
// frames of no size: such a sheet is a broken asset, and its sprites would be
// invisible and untouchable without anyone being told why.
void refuseEmptyFrames(const char* path, int sheetSize, unsigned count, const char* direction,
                       const char* what)
{
    char reason[96];
    if (count == 0) {
        std::snprintf(reason, sizeof reason, "a sheet cannot be cut into 0 %s", what);
        PictureLoader::fail(path, reason);
    }
    if (static_cast<unsigned>(sheetSize) / count == 0) {
        std::snprintf(reason, sizeof reason, "sheet %d pixels %s cannot hold %u %s", sheetSize,
                      direction, count, what);
        PictureLoader::fail(path, reason);
    }
}

// A coordinate left of or above the target is drawn at 0.
Sint16 drawCoordinate(float position)
{
    const int whole = static_cast<int>(position);
    return static_cast<Sint16>(whole < 0 ? 0 : whole);
}
}  // namespace

VoSprite::VoSprite(const char* path, unsigned count) : VoSprite(path, count, 1u) {}

VoSprite::VoSprite(const char* path, unsigned columns, unsigned rows)
    : visible(true),
      height(0),
      width(0),
      firstFrame(0),
      lastFrame(0),
      looping(false),
      repeatsLeft(0),
      lastMoveTime(0),
      lastAnimateTime(0),
      lastAccelerateTime(0),
      moveInterval(0),
      animationInterval(0),
      accelerationInterval(0),
      animationStackTop(0),
      animationStack(),
      frame(0),
      playingOnce(false),
      frameCount(0),
      destroyed(false),
      frameSurface(nullptr),
      frames(nullptr),
      colorKey(0),
      x(0.0f),
      y(0.0f),
      dx(0.0f),
      dy(0.0f),
      ax(0.0f),
      ay(0.0f),
      screenX(0.0f),
      screenY(0.0f),
      insetY(0),
      insetX(0)
{
    initialise(path, columns, rows);
}

void VoSprite::initialise(const char* path, unsigned columns, unsigned rows)
{
    const Uint32 now = TimeSource::ticks();
    lastMoveTime = now;
    lastAnimateTime = now;
    lastAccelerateTime = now;

    SurfaceHandle owned;
    SDL_Surface* sheet = PictureStore::sheet(path, columns, rows, owned);
    refuseEmptyFrames(path, sheet->w, columns, "wide", "frames");
    refuseEmptyFrames(path, sheet->h, rows, "high", "rows of frames");

    frameCount = columns * rows;
    firstFrame = 0;
    lastFrame = frameCount - 1;
    width = static_cast<int>(static_cast<unsigned>(sheet->w) / columns);
    height = static_cast<int>(static_cast<unsigned>(sheet->h) / rows);

    cutFrames(sheet, columns, rows);
    setFrame(0);
    insetY = height / 10;
    insetX = width / 10;

    resetAnimationStack();
    pushAnimationState();
}

VoSprite::~VoSprite()
{
    for (unsigned i = 0; i < frameCount; ++i) {
        SDL_FreeSurface(frames[i]);
    }
    delete[] frames;
}

void VoSprite::cutFrames(SDL_Surface* sheet, unsigned columns, unsigned rows)
{
    const SDL_Surface* screen = Display::frame();
    frames = new SDL_Surface*[columns * rows];
    for (unsigned i = 0; i < columns; ++i) {
        for (unsigned j = 0; j < rows; ++j) {
            SDL_Surface* created = SDL_CreateRGBSurface(
                screen->flags, width, height, screen->format->BitsPerPixel, frameRedMask,
                frameGreenMask, frameBlueMask, frameAlphaMask);
            SDL_Surface* converted = PictureConverter::toFrame(created);
            SDL_FreeSurface(created);

            // A sheet never has a colour key, so this is a plain copy.
            SDL_Rect source;
            source.x = static_cast<Sint16>(i * static_cast<unsigned>(width));
            source.y = static_cast<Sint16>(j * static_cast<unsigned>(height));
            source.w = static_cast<Uint16>(width);
            source.h = static_cast<Uint16>(height);
            SDL_BlitSurface(sheet, &source, converted, nullptr);
            frames[j * columns + i] = converted;
        }
    }
}

void VoSprite::setFrame(unsigned index)
{
    frame = index < frameCount ? index : frameCount - 1;
    frameSurface = frames[frame];
}

void VoSprite::setColorKey(Uint8 r, Uint8 g, Uint8 b)
{
    colorKey = SDL_MapRGB(Display::frame()->format, r, g, b);
    for (unsigned i = 0; i < frameCount; ++i) {
        SDL_SetColorKey(frames[i], SDL_SRCCOLORKEY | SDL_RLEACCEL, colorKey);
    }
    // Made now, while the frames are not yet run-length encoded (that happens
    // at their first blit), and so that a sprite's memory is settled once it
    // is built.
    solidMask();
}

void VoSprite::draw(SDL_Surface* target)
{
    if (!visible) {
        return;
    }
    if (solidMasksReady && frameSurface == frames[frame]) {
        frameRuns[frame].draw(frameSurface, target, drawCoordinate(screenX),
                              drawCoordinate(screenY));
        return;
    }
    SDL_Rect source;
    source.x = 0;
    source.y = 0;
    source.w = static_cast<Uint16>(width);
    source.h = static_cast<Uint16>(height);
    SDL_Rect destination;
    destination.x = drawCoordinate(screenX);
    destination.y = drawCoordinate(screenY);
    destination.w = 0;
    destination.h = 0;
    SDL_BlitSurface(frameSurface, &source, target, &destination);
}

void VoSprite::draw()
{
    draw(Display::frame());
}

void VoSprite::setPosition(int newX, int newY)
{
    x = static_cast<float>(newX);
    y = static_cast<float>(newY);
}

void VoSprite::updateScreenPosition(int xoff, int yoff)
{
    screenX = x - static_cast<float>(xoff);
    screenY = y - static_cast<float>(yoff);
}

bool VoSprite::isOnScreen(int xoff, int yoff)
{
    updateScreenPosition(xoff, yoff);
    if (!visible) {
        return false;
    }
    const SDL_Surface* screen = Display::frame();
    return floatbits::fromZeroBelow(screenX, screen->w)
           && floatbits::fromZeroBelow(screenY, screen->h);
}
