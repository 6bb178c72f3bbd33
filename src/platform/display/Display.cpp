// Display: the frame, the video mode with its scale and fullscreen, the present step and the title.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/display/Display.h"

#include <cstring>
#include <vector>

#include "platform/display/FrameScaler.h"
#include "platform/display/VideoDriver.h"
#include "platform/display/WindowIcon.h"

namespace {

constexpr const char* programName = "Orbitrax";

// A window that comes back to the front may have lost what it showed; a
// page's canvas keeps its pixels whatever the page's focus or visibility.
#ifdef __EMSCRIPTEN__
constexpr bool activationSpoils = false;
#else
constexpr bool activationSpoils = true;
#endif

// The frame's pixels: red 5 bits, green 6, blue 5, the layout SDL gives a
// 16-bit surface by default and the handheld's framebuffer has.
constexpr Uint32 frameRedMask = 0xF800;
constexpr Uint32 frameGreenMask = 0x07E0;
constexpr Uint32 frameBlueMask = 0x001F;
constexpr int frameBitsPerPixel = 16;

// A window may take up to four fifths of the desktop each way; the rest is
// left to panels, docks and the window's own borders.
constexpr int comfortableNumerator = 4;
constexpr int comfortableDenominator = 5;

struct State {
    SDL_Surface* video = nullptr;      // the video surface this state belongs to
    SDL_Surface* frame = nullptr;      // owned; null while the frame is the video surface
    int width = 0;                     // frame size, pixels
    int height = 0;
    int windowScale = 1;  // the scale of the window, chosen once from the desktop
    int scale = 1;        // the scale in effect
    int x = 0;  // frame's top-left corner on the video surface, pixels
    int y = 0;
    bool windowed = false;  // a desktop driver with windows
    bool fullscreen = false;
    int desktopWidth = 0;  // pixels; 0 when unknown
    int desktopHeight = 0;
    bool spoiled = true;  // the display may not show what was presented last
    bool shownKnown = false;
    std::vector<Uint8> shown;  // the frame's pixels as presented last
    std::vector<Uint8> drawn;  // the frame's pixels as last drawn scaled; empty: unknown
};
State state;

void freeSurface(SDL_Surface*& surface)
{
    SDL_FreeSurface(surface);
    surface = nullptr;
}

// Sets the mode for the current scale and fullscreen choice, and makes the
// frame where it is a surface of its own. False when no mode is set.
bool setMode()
{
    const int width = state.width;
    const int height = state.height;
    int modeWidth = width * state.windowScale;
    int modeHeight = height * state.windowScale;
    Uint32 flags = SDL_ANYFORMAT;
    if (state.fullscreen) {
        flags |= SDL_FULLSCREEN;
        const bool desktopKnown = state.desktopWidth > 0 && state.desktopHeight > 0;
        modeWidth = desktopKnown ? state.desktopWidth : width;
        modeHeight = desktopKnown ? state.desktopHeight : height;
    }
    // 16 bits is only the preferred depth: with SDL_ANYFORMAT the video
    // surface takes the display's own format instead of hiding a converting
    // shadow surface behind a 16-bit one.
    SDL_Surface* video = SDL_SetVideoMode(modeWidth, modeHeight, frameBitsPerPixel, flags);
    if (!video) {
        return false;
    }
    state.video = video;
    state.spoiled = true;
    state.shownKnown = false;
    state.drawn.clear();

    const SDL_PixelFormat* format = video->format;
    const bool videoIsFrame = !state.windowed && video->w == width && video->h == height
                              && format->BitsPerPixel == frameBitsPerPixel
                              && format->Rmask == frameRedMask && format->Gmask == frameGreenMask
                              && format->Bmask == frameBlueMask;
    if (videoIsFrame) {
        freeSurface(state.frame);
        state.scale = 1;
        state.x = state.y = 0;
        return true;
    }
    // On a desktop the frame is a surface of its own even where the display
    // is 16-bit too, so that it outlives every change of mode: the game keeps
    // its pointer to it for the whole run.
    if (!state.frame) {
        state.frame = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, frameBitsPerPixel,
                                           frameRedMask, frameGreenMask, frameBlueMask, 0);
        if (!state.frame) {
            return false;
        }
        SDL_FillRect(state.frame, nullptr, 0);
    }
    // The mode given may differ from the mode asked for (a fullscreen size
    // the screen lacks): the scale is what fits in what was given.
    int scale = Display::fullscreenScale(width, height, video->w, video->h);
    if (!state.fullscreen && scale > state.windowScale) {
        scale = state.windowScale;
    }
    state.scale = scale;
    // A frame larger than the mode given is clipped at its right and bottom.
    state.x = video->w > width * scale ? (video->w - width * scale) / 2 : 0;
    state.y = video->h > height * scale ? (video->h - height * scale) / 2 : 0;
    SDL_FillRect(video, nullptr, SDL_MapRGB(format, 0, 0, 0));
    return true;
}

// The frame's own surface, when it is not the video surface of the mode set
// here.
SDL_Surface* ownFrame()
{
    return state.frame && SDL_GetVideoSurface() == state.video && state.video ? state.frame
                                                                             : nullptr;
}

}  // namespace

SDL_Surface* Display::open(int width, int height)
{
    freeSurface(state.frame);
    state = State();
    state.width = width;
    state.height = height;
    state.windowed = VideoDriver::windowed();
    // Asked before any mode is set, the video info holds the desktop's size.
    if (const SDL_VideoInfo* info = SDL_GetVideoInfo()) {
        state.desktopWidth = info->current_w;
        state.desktopHeight = info->current_h;
    }
    if (state.windowed) {
        state.windowScale = windowScale(width, height, state.desktopWidth, state.desktopHeight);
    }
    // Both belong to the window, and the icon only takes when set before it opens.
    WindowIcon::set();
    setCaption(programName);
    if (!setMode()) {
        return nullptr;
    }
    return frame();
}

SDL_Surface* Display::frame()
{
    if (SDL_Surface* own = ownFrame()) {
        return own;
    }
    return SDL_GetVideoSurface();
}

void Display::present()
{
    SDL_Surface* own = ownFrame();
    const bool spoiled = state.spoiled;
    state.spoiled = false;
    state.shownKnown = false;
    if (!own) {
        if (SDL_Surface* video = SDL_GetVideoSurface()) {
            SDL_Flip(video);
        }
        return;
    }
    SDL_Surface* video = state.video;
    // Scaled, a block costs scale x scale writes, and from one frame of a
    // level to the next most of the picture stays as it was: only what
    // changed is drawn and updated.
    if (state.scale > 1 && FrameScaler::converts(own->format, video->format)) {
        if (spoiled) {
            state.drawn.clear();
        }
        const bool whole = state.drawn.empty();
        const SDL_Rect changed =
            FrameScaler::drawChanges(own, video, state.scale, state.x, state.y, state.drawn);
        if (whole) {
            SDL_Flip(video);
        } else if (changed.w != 0) {
            SDL_UpdateRect(video, changed.x, changed.y, changed.w, changed.h);
        }
        return;
    }
    FrameScaler::drawScaled(own, video, state.scale, state.x, state.y);
    SDL_Flip(video);
}

bool Display::presentIfChanged()
{
    SDL_Surface* current = frame();
    if (!current) {
        return false;
    }
    const size_t bytes = static_cast<size_t>(current->pitch) * static_cast<size_t>(current->h);
    SDL_LockSurface(current);
    const Uint8* pixels = static_cast<const Uint8*>(current->pixels);
    const bool same = !state.spoiled && state.shownKnown && state.shown.size() == bytes
                      && std::memcmp(state.shown.data(), pixels, bytes) == 0;
    if (!same) {
        state.shown.assign(pixels, pixels + bytes);
    }
    SDL_UnlockSurface(current);
    if (same) {
        return false;
    }
    present();
    state.shownKnown = true;
    return true;
}

bool Display::takeEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_VIDEOEXPOSE:
        state.spoiled = true;
        return false;
    case SDL_ACTIVEEVENT:
        state.spoiled = state.spoiled || activationSpoils;
        return false;
    case SDL_KEYDOWN: {
        const SDLKey key = event.key.keysym.sym;
        const bool toggles =
            key == SDLK_F11 || (key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0);
        if (!toggles || !state.windowed || !ownFrame()) {
            return false;
        }
        toggleFullscreen();
        return true;
    }
    default:
        return false;
    }
}

namespace {

// The caption as shown. Versions of the media layer's headers differ in
// whether they give its text as char or as const char; either is read here.
template <typename Text>
const char* shownCaption(void (*getCaption)(Text**, Text**))
{
    Text* title = nullptr;
    Text* icon = nullptr;
    getCaption(&title, &icon);
    return title;
}

}  // namespace

void Display::setCaption(const char* title)
{
    const char* shownTitle = shownCaption(SDL_WM_GetCaption);
    if (shownTitle && std::strcmp(shownTitle, title) == 0) {
        return;
    }
    SDL_WM_SetCaption(title, programName);
}

void Display::toggleFullscreen()
{
    if (!state.windowed || !ownFrame()) {
        return;
    }
    state.fullscreen = !state.fullscreen;
    if (!setMode()) {
        // Back to the mode that worked.
        state.fullscreen = !state.fullscreen;
        setMode();
    }
}

int Display::windowScale(int width, int height, int desktopWidth, int desktopHeight)
{
    if (desktopWidth <= 0 || desktopHeight <= 0) {
        return 1;
    }
    // The scale that fills the comfortable part of the desktop.
    const int comfortableWidth = desktopWidth * comfortableNumerator / comfortableDenominator;
    const int comfortableHeight = desktopHeight * comfortableNumerator / comfortableDenominator;
    return fullscreenScale(width, height, comfortableWidth, comfortableHeight);
}

int Display::fullscreenScale(int width, int height, int screenWidth, int screenHeight)
{
    if (width <= 0 || height <= 0) {
        return 1;
    }
    const int byWidth = screenWidth / width;
    const int byHeight = screenHeight / height;
    const int scale = byWidth < byHeight ? byWidth : byHeight;
    return scale > 1 ? scale : 1;
}
