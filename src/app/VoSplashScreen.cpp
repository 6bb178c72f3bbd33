// VoSplashScreen: the screen loop shared by every picture screen.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "app/VoSplashScreen.h"

#include "platform/EventPump.h"
#include "platform/TimeSource.h"
#include "platform/assets/PictureLoader.h"
#include "platform/display/Display.h"

VoSplashScreen::VoSplashScreen(const char* path)
    : pictureRect(), picture(PictureLoader::load(path))
{
    pictureRect.x = 0;
    pictureRect.y = 0;
    pictureRect.w = static_cast<Uint16>(picture->w);
    pictureRect.h = static_cast<Uint16>(picture->h);
}

VoSplashScreen::~VoSplashScreen()
{
    SDL_FreeSurface(picture);
}

bool VoSplashScreen::endsScreen(Uint32 eventType)
{
    // Compared by name: the numbers of the event types differ between
    // versions of the media layer's headers.
    return eventType == SDL_KEYDOWN || eventType == SDL_MOUSEBUTTONDOWN
           || eventType == SDL_JOYBUTTONDOWN || eventType == SDL_QUIT;
}

void VoSplashScreen::run(Uint32 timeoutSeconds)
{
    const Uint32 start = TimeSource::ticks();
    SDL_Surface* screen = Display::frame();

    // A key that ended the previous screen, or was pressed while this one
    // loaded, must not end this one.
    EventPump::discardPending();

    onEnter(screen);
    bool done = false;
    while (!done) {
        onFrame(screen);
        SDL_Event event;
        if (EventPump::poll(&event) && endsScreen(event.type)) {
            done = true;
        }
        SDL_BlitSurface(picture, &pictureRect, screen, nullptr);
        onDraw(screen);
        // The same picture frame after frame is shown once.
        Display::presentIfChanged();
        if (timeoutSeconds != 0) {
            const Uint32 elapsedMs = TimeSource::ticks() - start;
            if (elapsedMs / 1000 >= timeoutSeconds) {
                done = true;
            }
        }
        TimeSource::delay(framePauseMs);
    }
    onLeave(screen);
}

void VoSplashScreen::onEnter(SDL_Surface*) {}
void VoSplashScreen::onFrame(SDL_Surface*) {}
void VoSplashScreen::onDraw(SDL_Surface*) {}
void VoSplashScreen::onLeave(SDL_Surface*) {}
