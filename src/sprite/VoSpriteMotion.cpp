// VoSprite: timed motion, acceleration and animation with its small state stack.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "sprite/VoSprite.h"

#include "platform/TimeSource.h"

bool VoSprite::timerDue(Uint32 interval, Uint32& reference)
{
    // An interval of 0 switches the timer off.
    return interval != 0 && TimeSource::intervalPassed(interval, reference);
}

void VoSprite::setVelocity(float newDx, float newDy)
{
    dx = newDx;
    dy = newDy;
}

void VoSprite::setAcceleration(float newAx, float newAy)
{
    ax = newAx;
    ay = newAy;
}

void VoSprite::move()
{
    x += dx;
    y += dy;
    onMove();
    screenX = x;
    screenY = y;
}

void VoSprite::accelerate()
{
    dx += ax;
    dy += ay;
    onAccelerate();
}

void VoSprite::animate()
{
    ++frame;
    if (looping) {
        if (frame > lastFrame) {
            setFrame(firstFrame);
        }
    } else if (frame > lastFrame) {
        // Counted in unsigned so that a count started at 0 or below runs down
        // for ever without overflowing.
        repeatsLeft = static_cast<int>(static_cast<unsigned>(repeatsLeft) - 1u);
        if (repeatsLeft != 0) {
            setFrame(firstFrame);
        } else if (!playingOnce) {
            popAnimationState();
        } else {
            hide();
            setAccelerationInterval(0);
            setMoveInterval(0);
            playingOnce = false;
            resetAnimationStack();
            setAnimationInterval(0);
            pushAnimationState();
        }
    }
    onAnimate();
    setFrame(frame);
}

void VoSprite::moveIfDue()
{
    if (timerDue(moveInterval, lastMoveTime)) {
        move();
    }
}

void VoSprite::animateIfDue()
{
    if (timerDue(animationInterval, lastAnimateTime)) {
        animate();
    }
}

void VoSprite::accelerateIfDue()
{
    if (timerDue(accelerationInterval, lastAccelerateTime)) {
        accelerate();
    }
}

void VoSprite::update(int xoff, int yoff)
{
    // One reading of the clock, at the first timer that is on, serves all
    // three: on the handheld each reading is a system call, and most
    // sprites of a level run two timers.
    Uint32 now = 0;
    bool read = false;
    const auto due = [&now, &read](Uint32 interval, Uint32& reference) {
        if (interval == 0) {
            return false;
        }
        if (!read) {
            now = TimeSource::ticks();
            read = true;
        }
        return TimeSource::intervalPassedAt(interval, reference, now);
    };
    if (due(moveInterval, lastMoveTime)) {
        move();
    }
    if (due(animationInterval, lastAnimateTime)) {
        animate();
    }
    if (due(accelerationInterval, lastAccelerateTime)) {
        accelerate();
    }
    updateScreenPosition(xoff, yoff);
    draw();
}

void VoSprite::setAnimation(Uint32 interval, int repeats)
{
    looping = repeats == 0;
    animationInterval = interval;
    repeatsLeft = repeats;
    pushAnimationState();
}

void VoSprite::setFrameRange(unsigned first, unsigned last)
{
    if (first >= frameCount) {
        first = frameCount - 1;
    }
    if (last < first) {
        last = first;
    }
    if (last >= frameCount) {
        last = frameCount - 1;
    }
    firstFrame = first;
    lastFrame = last;
    setFrame(first);
}

void VoSprite::playOnce(unsigned first, unsigned last, Uint32 interval, int repeats)
{
    if (playingOnce) {
        return;
    }
    show();
    resetAnimationStack();
    if (repeats == 0) {
        repeats = 1;
    }
    setFrameRange(first, last);
    setAnimation(interval, repeats);
    playingOnce = true;
}

void VoSprite::pushAnimationState()
{
    if (playingOnce) {
        return;
    }
    ++animationStackTop;
    if (animationStackTop == animationStackSize) {
        // A full stack gives up its top entry rather than grow.
        animationStackTop = animationStackSize - 1;
    }
    if (looping) {
        // A looping state never ends, so nothing under it could ever resume.
        animationStackTop = 0;
    }
    AnimationState& entry = animationStack[animationStackTop];
    entry.frame = frame;
    entry.firstFrame = firstFrame;
    entry.lastFrame = lastFrame;
    entry.looping = looping;
    entry.repeatsLeft = repeatsLeft;
    entry.animationInterval = animationInterval;
}

void VoSprite::popAnimationState()
{
    if (playingOnce || animationStackTop < 0) {
        // Popping an empty stack leaves it empty, so the next push lands on entry 0.
        return;
    }
    --animationStackTop;
    if (animationStackTop < 0) {
        return;
    }
    const AnimationState& entry = animationStack[animationStackTop];
    setFrame(entry.frame);
    firstFrame = entry.firstFrame;
    looping = entry.looping;
    lastFrame = entry.lastFrame;
    repeatsLeft = entry.repeatsLeft;
    animationInterval = entry.animationInterval;
}
