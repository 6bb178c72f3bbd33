// Events: helpers that tests use to script input and read back the caption.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "support/Events.h"

namespace testevents {

SDL_Event ofType(Uint8 type)
{
    // Zeroing first means that fields the helpers leave alone read as 0, not as stack garbage.
    SDL_Event event = {};
    event.type = type;
    return event;
}

SDL_Event key(Uint8 type, SDLKey sym)
{
    SDL_Event event = ofType(type);
    event.key.keysym.sym = sym;
    // The state follows from the type, so the two cannot disagree; any type but SDL_KEYDOWN counts
    // as released.
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

SDL_Event button(Uint8 type, Uint8 number)
{
    SDL_Event event = ofType(type);
    event.jbutton.which = 0;
    event.jbutton.button = number;
    event.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

void push(SDL_Event event)
{
    SDL_PushEvent(&event);
}

void push(Uint8 type)
{
    push(ofType(type));
}

std::string caption()
{
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    // A null title becomes an empty string, which std::string can be built from.
    return title ? title : "";
}

}  // namespace testevents
