// Media: the program's media started and shut down, each in one order.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/Media.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>

#include "platform/display/TextConsole.h"
#include "platform/display/VideoDriver.h"
#include "platform/input/Gamepad.h"
#include "platform/input/GpioJoystick.h"

namespace {

// Events no loop ever looks at. Each loop takes one event per frame from a
// queue of 128, so a stream of these could push key presses out of it. Kept
// wider than a byte: some versions of the media layer number them above 255.
constexpr Uint32 ignoredEventTypes[] = {SDL_MOUSEMOTION, SDL_JOYAXISMOTION, SDL_JOYBALLMOTION,
                                       SDL_JOYHATMOTION};

[[noreturn]] void failVideo(const char* reason)
{
    std::fprintf(stderr, "Orbitrax: cannot start the video system: %s\n", reason);
    std::exit(1);
}

// A video driver that started is not always one that can show the game.
void refuseUnplayableVideo()
{
    if (const char* reason = VideoDriver::refusal()) {
        // Puts the terminal back, if the driver took it.
        SDL_Quit();
        failVideo(reason);
    }
}

// Starts audio, video and joystick; exits with a message when video
// cannot start, since nothing can be shown without it. Every other subsystem
// has its own way of going on (audio is checked when the mixer opens).
void startSubsystems()
{
    // No timer subsystem: the program only reads the tick counter and sleeps,
    // which work without it, and its thread would wake every millisecond for
    // the whole run (most of the CPU that paced play took).
    const Uint32 subsystems = SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK;
    if (SDL_Init(subsystems) == 0) {
        return;
    }
    // SDL 1.2.15 starts its audio subsystem even without a usable driver and
    // leaves the failure to the mixer, but the SDL 1.2 API on SDL2
    // (sdl12-compat) fails SDL_Init as a whole, video included. So the rest
    // starts again without audio; sdl12-compat's SDL_WasInit then still says
    // nothing started, so the result tells.
    if (SDL_Init(subsystems & ~SDL_INIT_AUDIO) == 0) {
        return;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        failVideo(SDL_GetError());
    }
}

}  // namespace

void Media::open()
{
    // The quit signals are watched from the program's start (main), so the
    // media layer leaves them alone.
    TextConsole::noteBeforeVideo();
    startSubsystems();
    refuseUnplayableVideo();
    TextConsole::keepIfTaken();
    std::atexit(SDL_Quit);
    SDL_ShowCursor(SDL_DISABLE);

    if (!openMixer()) {
        std::puts("Sorry! Couldn't set up the audio. I'm afraid I can't continue.");
        std::fflush(stdout);
        std::exit(1);
    }

    // Switching joystick events on switches all five kinds on, motion
    // included, so the motion kinds go off again afterwards.
    SDL_JoystickEventState(SDL_ENABLE);
    for (Uint32 type : ignoredEventTypes) {
        SDL_EventState(type, SDL_IGNORE);
    }
    GpioJoystick::open();
    Gamepad::open();
}

bool Media::openMixer()
{
    if (Mix_OpenAudio(frequencyHz, AUDIO_S16LSB, outputChannels, bufferFrames) != 0) {
        return false;
    }
    Mix_AllocateChannels(mixingChannels);
    Mix_ReserveChannels(reservedChannels);
    return true;
}

void Media::close()
{
    Gamepad::close();
    GpioJoystick::close();
    Mix_CloseAudio();
    SDL_Quit();
}
