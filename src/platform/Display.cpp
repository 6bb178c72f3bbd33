// Display: the frame, the video mode with its scale and fullscreen, the present step, title and icon.
#include "platform/Display.h"

#include <cstdio>
#include <cstring>
#include <vector>

// The window icon is the one installed with the desktop entry, compiled in.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wwrite-strings"
#include "../../data/orbitrax.xpm"
#pragma GCC diagnostic pop

namespace {

constexpr const char* programName = "Orbitrax";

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
    SDL_Surface* converted = nullptr;  // owned; the frame in the video format, for scaling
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
};
State state;

void freeSurface(SDL_Surface*& surface)
{
    SDL_FreeSurface(surface);
    surface = nullptr;
}

bool sameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b)
{
    return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask
           && a->Bmask == b->Bmask;
}

// Drivers that put the game in a window on a desktop: only there is the
// frame scaled and fullscreen a choice.
bool windowedDriver()
{
    char name[32] = "";
    if (!SDL_VideoDriverName(name, sizeof name)) {
        return false;
    }
    return std::strcmp(name, "x11") == 0;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// The compiled-in icon, one character per pixel, as a surface and a mask
// with one bit per pixel, most significant first, for SDL_WM_SetIcon.
void setIcon()
{
    int width = 0, height = 0, colours = 0, charsPerPixel = 0;
    if (std::sscanf(orbitrax[0], "%d %d %d %d", &width, &height, &colours, &charsPerPixel) != 4
        || charsPerPixel != 1 || width <= 0 || height <= 0 || colours <= 0) {
        return;
    }
    Uint32 colourOf[256] = {};
    bool opaque[256] = {};
    for (int i = 1; i <= colours; ++i) {
        const char* line = orbitrax[i];
        const unsigned char key = static_cast<unsigned char>(line[0]);
        const char* hash = std::strchr(line, '#');
        if (hash && std::strlen(hash) >= 7) {
            const int r = hexDigit(hash[1]) * 16 + hexDigit(hash[2]);
            const int g = hexDigit(hash[3]) * 16 + hexDigit(hash[4]);
            const int b = hexDigit(hash[5]) * 16 + hexDigit(hash[6]);
            colourOf[key] = static_cast<Uint32>((r << 16) | (g << 8) | b);
            opaque[key] = true;
        }
    }
    SDL_Surface* icon =
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    if (!icon) {
        return;
    }
    const int maskPitch = (width + 7) / 8;
    std::vector<Uint8> mask(static_cast<size_t>(maskPitch * height), 0);
    for (int row = 0; row < height; ++row) {
        const char* pixels = orbitrax[1 + colours + row];
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + row * icon->pitch);
        for (int column = 0; column < width && pixels[column] != '\0'; ++column) {
            const unsigned char key = static_cast<unsigned char>(pixels[column]);
            out[column] = colourOf[key];
            if (opaque[key]) {
                mask[static_cast<size_t>(row * maskPitch + column / 8)] |=
                    static_cast<Uint8>(0x80 >> (column % 8));
            }
        }
    }
    SDL_WM_SetIcon(icon, mask.data());
    SDL_FreeSurface(icon);
}

// Sets the mode for the current scale and fullscreen choice, and makes the
// frame and the conversion surface it needs. False when no mode is set.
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
    freeSurface(state.converted);
    state.spoiled = true;
    state.shownKnown = false;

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
    if (scale > 1 && !sameFormat(state.frame->format, format)) {
        state.converted = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, format->BitsPerPixel,
                                               format->Rmask, format->Gmask, format->Bmask, 0);
        if (!state.converted) {
            scale = 1;
        }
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

template <typename Pixel>
void scaleRows(SDL_Surface* source, SDL_Surface* target, int scale, int x, int y)
{
    const size_t rowBytes = static_cast<size_t>(source->w) * static_cast<size_t>(scale)
                            * sizeof(Pixel);
    for (int row = 0; row < source->h; ++row) {
        const Pixel* in = reinterpret_cast<const Pixel*>(static_cast<const Uint8*>(source->pixels)
                                                         + row * source->pitch);
        Uint8* first = static_cast<Uint8*>(target->pixels) + (y + row * scale) * target->pitch
                       + x * static_cast<int>(sizeof(Pixel));
        Pixel* out = reinterpret_cast<Pixel*>(first);
        // Whole blocks: one row of the block is built, the others copy it.
        for (int column = 0; column < source->w; ++column) {
            const Pixel pixel = in[column];
            for (int k = 0; k < scale; ++k) {
                *out++ = pixel;
            }
        }
        for (int k = 1; k < scale; ++k) {
            std::memcpy(first + k * target->pitch, first, rowBytes);
        }
    }
}

struct Pixel24 {
    Uint8 bytes[3];
};

}  // namespace

SDL_Surface* Display::open(int width, int height)
{
    freeSurface(state.frame);
    freeSurface(state.converted);
    state = State();
    state.width = width;
    state.height = height;
    state.windowed = windowedDriver();
    // Asked before any mode is set, the video info holds the desktop's size.
    if (const SDL_VideoInfo* info = SDL_GetVideoInfo()) {
        state.desktopWidth = info->current_w;
        state.desktopHeight = info->current_h;
    }
    if (state.windowed) {
        state.windowScale = windowScale(width, height, state.desktopWidth, state.desktopHeight);
    }
    // Both belong to the window, and the icon only takes when set before it opens.
    setIcon();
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

SDL_Surface* Display::convert(SDL_Surface* picture)
{
    SDL_Surface* target = frame();
    if (!picture || !target) {
        return nullptr;
    }
    const Uint32 kept = picture->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCELOK);
    return SDL_ConvertSurface(picture, target->format, SDL_SWSURFACE | kept);
}

void Display::present()
{
    SDL_Surface* own = ownFrame();
    state.spoiled = false;
    state.shownKnown = false;
    if (!own) {
        if (SDL_Surface* video = SDL_GetVideoSurface()) {
            SDL_Flip(video);
        }
        return;
    }
    SDL_Surface* video = state.video;
    if (state.scale == 1) {
        // One pass through SDL's blitter converts the frame to the display's format.
        SDL_Rect place = {static_cast<Sint16>(state.x), static_cast<Sint16>(state.y), 0, 0};
        SDL_BlitSurface(own, nullptr, video, &place);
    } else {
        SDL_Surface* source = own;
        if (state.converted) {
            SDL_BlitSurface(own, nullptr, state.converted, nullptr);
            source = state.converted;
        }
        scaleInto(source, video, state.scale, state.x, state.y);
    }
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
    case SDL_ACTIVEEVENT:
        state.spoiled = true;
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

void Display::setCaption(const char* title)
{
    char* shownTitle = nullptr;
    char* shownIcon = nullptr;
    SDL_WM_GetCaption(&shownTitle, &shownIcon);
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
    if (width <= 0 || height <= 0 || desktopWidth <= 0 || desktopHeight <= 0) {
        return 1;
    }
    const int byWidth = desktopWidth * comfortableNumerator / (comfortableDenominator * width);
    const int byHeight = desktopHeight * comfortableNumerator / (comfortableDenominator * height);
    const int scale = byWidth < byHeight ? byWidth : byHeight;
    return scale > 1 ? scale : 1;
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

void Display::scaleInto(SDL_Surface* source, SDL_Surface* target, int scale, int x, int y)
{
    if (scale < 1 || x < 0 || y < 0 || x + source->w * scale > target->w
        || y + source->h * scale > target->h
        || source->format->BytesPerPixel != target->format->BytesPerPixel) {
        return;
    }
    SDL_LockSurface(source);
    SDL_LockSurface(target);
    switch (target->format->BytesPerPixel) {
    case 1: scaleRows<Uint8>(source, target, scale, x, y); break;
    case 2: scaleRows<Uint16>(source, target, scale, x, y); break;
    case 3: scaleRows<Pixel24>(source, target, scale, x, y); break;
    default: scaleRows<Uint32>(source, target, scale, x, y); break;
    }
    SDL_UnlockSurface(target);
    SDL_UnlockSurface(source);
}
