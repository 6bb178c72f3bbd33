// VoSprite: a picture cut into frames that moves, animates, draws and collides.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/draw/Drawing.h"
#include "sprite/AnimationState.h"

// Every moving picture of the game. Positions are screen pixels (x right, y
// down) held as floats and truncated toward zero to whole pixels; times are
// milliseconds of the tick counter. Each of the three timers (move, animate,
// accelerate) is due when more than its interval has passed since its last
// step; an interval of 0 switches it off.
class VoSprite {
public:
    // The sheet at `path` is a horizontal strip of `count` equal frames.
    VoSprite(const char* path, unsigned count);
    // The sheet is a grid of `columns` x `rows` frames, numbered row by row.
    VoSprite(const char* path, unsigned columns, unsigned rows);
    // Virtual so that a sprite can be released through a base pointer.
    virtual ~VoSprite();

    VoSprite(const VoSprite&) = delete;
    VoSprite& operator=(const VoSprite&) = delete;

    // Frames and appearance.
    void setFrame(unsigned index);  // clamped to the last frame
    unsigned getFrameCounter() const { return frame; }
    void setColorKey(Uint8 r, Uint8 g, Uint8 b);
    void show() { visible = true; }
    void hide() { visible = false; }
    void setVisible(bool value) { visible = value; }
    bool toggleVisible() { return visible = !visible; }
    bool isVisible() const { return visible; }
    void draw(SDL_Surface* target);
    void draw();

    // Geometry, in screen pixels.
    void setPosition(int newX, int newY);
    int getX() const { return static_cast<int>(x); }
    int getY() const { return static_cast<int>(y); }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    // Where the collision tests place the sprite they are called on: its
    // position in whole pixels, a negative one counting as 0.
    static Uint32 calledPixels(float position)
    {
        const int whole = static_cast<int>(position);
        return whole < 0 ? 0u : static_cast<Uint32>(whole);
    }
    void updateScreenPosition(int xoff, int yoff);
    // True when visible and the top-left corner lies on the video surface.
    bool isOnScreen(int xoff, int yoff);
    bool isOnScreen() { return isOnScreen(0, 0); }

    // Motion: velocity in pixels per move step, acceleration in pixels per
    // move step added per acceleration step; intervals in ms, 0 = off.
    void setVelocity(float newDx, float newDy);
    float getDX() const { return dx; }
    float getDY() const { return dy; }
    void setAcceleration(float newAx, float newAy);
    float getAX() const { return ax; }
    float getAY() const { return ay; }
    void setMoveInterval(Uint32 ms) { moveInterval = ms; }
    void setAccelerationInterval(Uint32 ms) { accelerationInterval = ms; }

    // Animation over the frame range; `repeats` 0 loops without end.
    void setAnimation(Uint32 interval, int repeats);
    void setAnimationInterval(Uint32 interval) { setAnimation(interval, 0); }
    void setFrameRange(unsigned first, unsigned last);
    // Plays first..last `repeats` times, then hides and stops the sprite.
    void playOnce(unsigned first, unsigned last, Uint32 interval, int repeats = 1);
    void pushAnimationState();
    void popAnimationState();
    void resetAnimationStack() { animationStackTop = -1; }

    // Single steps, and the same steps when their timers are due.
    void move();
    void animate();
    void accelerate();
    void moveIfDue();
    void animateIfDue();
    void accelerateIfDue();
    // Runs the due steps, refreshes the screen position and draws on the video surface.
    void update(int xoff, int yoff);
    void update() { update(0, 0); }

    // Collision tests against `other`; every one is false when either sprite is hidden.
    bool boxesOverlap(VoSprite* other);
    bool insetBoxesOverlap(VoSprite* other);
    Uint32 getPixel(int px, int py);
    bool pixelsOverlap(VoSprite* other);
    // Pixel-exact: a pixel solid in both current frames at the same place.
    bool collidesWith(VoSprite* other);

    virtual void onMove() {}
    virtual void onAnimate() {}
    virtual void onAccelerate() {}

    bool visible;
    int height;  // frame height, pixels
    int width;   // frame width, pixels
    unsigned firstFrame;
    unsigned lastFrame;
    bool looping;
    int repeatsLeft;
    Uint32 lastMoveTime;        // ms
    Uint32 lastAnimateTime;     // ms
    Uint32 lastAccelerateTime;  // ms
    Uint32 moveInterval;          // ms, 0 = off
    Uint32 animationInterval;     // ms, 0 = off
    Uint32 accelerationInterval;  // ms, 0 = off
    int animationStackTop;  // -1 = empty
    static constexpr int animationStackSize = 4;
    AnimationState animationStack[animationStackSize];
    unsigned frame;
    bool playingOnce;
    unsigned frameCount;
    // Set by the game for a sprite out of play; the engine never reads it.
    bool destroyed;
    SDL_Surface* frameSurface;
    SDL_Surface** frames;
    Uint32 colorKey;  // pixel value in the display format
    float x, y;
    float dx, dy;
    float ax, ay;
    float screenX, screenY;
    int insetY;  // height / 10
    int insetX;  // width / 10

private:
    // The current frame's solid pixels, one byte each (1 where the pixel is
    // not the colour key), row by row; made for every frame when the colour
    // key is set, or at the first pixel-exact test after the key changed.
    // Until then frames are drawn by the media layer's blit.
    const Uint8* solidMask();
    std::vector<Uint8> solidMasks;
    // Each frame's solid pixels as runs, read with the masks, for drawing.
    std::vector<SolidRuns> frameRuns;
    Uint32 solidMasksKey = 0;
    bool solidMasksReady = false;

    void initialise(const char* path, unsigned columns, unsigned rows);
    // Copies each frame out of `sheet`, which may be shared with other sprites
    // (PictureStore) and is left as it was.
    void cutFrames(SDL_Surface* sheet, unsigned columns, unsigned rows);
    static bool timerDue(Uint32 interval, Uint32& reference);
};
