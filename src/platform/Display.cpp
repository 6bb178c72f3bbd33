// Display: the frame, the video mode with its scale and fullscreen, the present step, title and icon.
#include "platform/Display.h"

#include <algorithm>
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
    // SDL 1.2 names its X11 driver "x11"; the SDL 1.2 API on SDL2 reports
    // SDL2's driver, which on a newer desktop may be "wayland".
    return std::strcmp(name, "x11") == 0 || std::strcmp(name, "wayland") == 0;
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

// What each 16-bit frame pixel becomes on a display of 32 bits per pixel, as
// SDL's own blitter converts it: the colours are exactly those SDL showed when
// it kept a 16-bit mode in a shadow surface on such a display. That is SDL's
// general converter, which works pixel by pixel and is the slowest of its
// paths; its table-driven path for 16 to 32 bits fills the low bits of each
// channel instead and shows other colours.
struct ColourTable {
    // The formats it was made for.
    Uint32 sourceMasks[3] = {};
    Uint32 targetMasks[4] = {};
    std::vector<Uint32> pixels;  // indexed by the 16-bit pixel
};
ColourTable table;

bool tablesFit(const SDL_PixelFormat* source, const SDL_PixelFormat* target)
{
    return source->BytesPerPixel == 2 && target->BytesPerPixel == 4 && !source->palette
           && !target->palette;
}

// `values` converted by SDL's blitter from `source` to `target`; empty on failure.
std::vector<Uint32> blitted(const std::vector<Uint16>& values, const SDL_PixelFormat* source,
                            const SDL_PixelFormat* target)
{
    // Rows of at most 256 pixels: a blit's width is 16 bits.
    constexpr int rowPixels = 256;
    const int count = static_cast<int>(values.size());
    const int width = std::min(count, rowPixels);
    const int height = (count + rowPixels - 1) / rowPixels;
    SDL_Surface* from = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, source->Rmask,
                                             source->Gmask, source->Bmask, 0);
    SDL_Surface* to = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, target->Rmask,
                                           target->Gmask, target->Bmask, target->Amask);
    std::vector<Uint32> result;
    if (from && to && count > 0) {
        SDL_FillRect(from, nullptr, 0);
        for (int i = 0; i < count; ++i) {
            Uint8* row = static_cast<Uint8*>(from->pixels) + (i / rowPixels) * from->pitch;
            reinterpret_cast<Uint16*>(row)[i % rowPixels] = values[static_cast<size_t>(i)];
        }
        if (SDL_BlitSurface(from, nullptr, to, nullptr) == 0) {
            result.resize(values.size());
            for (int i = 0; i < count; ++i) {
                const Uint8* row = static_cast<const Uint8*>(to->pixels) + (i / rowPixels) * to->pitch;
                result[static_cast<size_t>(i)] = reinterpret_cast<const Uint32*>(row)[i % rowPixels];
            }
        }
    }
    SDL_FreeSurface(to);
    SDL_FreeSurface(from);
    return result;
}

// The table for these formats; empty when it cannot be made. SDL converts
// each channel on its own, so the table is made from every value of each
// channel with the others zero: each pixel is the OR of its three channels'
// entries. A sample of whole pixels checks that; where it fails, every pixel
// is converted instead.
const std::vector<Uint32>& tableFor(const SDL_PixelFormat* source, const SDL_PixelFormat* target)
{
    const Uint32 sourceMasks[3] = {source->Rmask, source->Gmask, source->Bmask};
    const Uint32 targetMasks[4] = {target->Rmask, target->Gmask, target->Bmask, target->Amask};
    if (std::memcmp(sourceMasks, table.sourceMasks, sizeof sourceMasks) == 0
        && std::memcmp(targetMasks, table.targetMasks, sizeof targetMasks) == 0) {
        return table.pixels;
    }
    constexpr Uint32 pixelValues = 0x10000;
    const Uint8 shifts[3] = {source->Rshift, source->Gshift, source->Bshift};
    std::vector<Uint16> channelValues;
    size_t firstOf[4] = {};
    for (int c = 0; c < 3; ++c) {
        firstOf[c] = channelValues.size();
        for (Uint32 v = 0; v <= (sourceMasks[c] >> shifts[c]); ++v) {
            channelValues.push_back(static_cast<Uint16>(v << shifts[c]));
        }
    }
    firstOf[3] = channelValues.size();
    const std::vector<Uint32> channels = blitted(channelValues, source, target);
    table.pixels.clear();
    if (channels.size() == channelValues.size()) {
        table.pixels.resize(pixelValues);
        for (Uint32 pixel = 0; pixel < pixelValues; ++pixel) {
            Uint32 composed = 0;
            for (int c = 0; c < 3; ++c) {
                composed |= channels[firstOf[c] + ((pixel & sourceMasks[c]) >> shifts[c])];
            }
            table.pixels[pixel] = composed;
        }
    }
    std::vector<Uint16> sample;
    for (Uint32 value = 0; value < pixelValues; value += 97) {
        sample.push_back(static_cast<Uint16>(value));
    }
    sample.push_back(0xFFFF);
    const std::vector<Uint32> sampled = blitted(sample, source, target);
    bool composedRight = !table.pixels.empty() && sampled.size() == sample.size();
    for (size_t i = 0; composedRight && i < sample.size(); ++i) {
        composedRight = table.pixels[sample[i]] == sampled[i];
    }
    if (!composedRight) {
        std::vector<Uint16> every(pixelValues);
        for (Uint32 value = 0; value < pixelValues; ++value) {
            every[value] = static_cast<Uint16>(value);
        }
        table.pixels = blitted(every, source, target);
    }
    std::memcpy(table.sourceMasks, sourceMasks, sizeof sourceMasks);
    std::memcpy(table.targetMasks, targetMasks, sizeof targetMasks);
    return table.pixels;
}

// The source pixel as the target's pixel: a copy where both formats are one,
// a table look-up from 16 to 32 bits.
struct SamePixel {
    template <typename Pixel>
    Pixel operator()(Pixel pixel) const { return pixel; }
};
struct TablePixel {
    const Uint32* colours;
    Uint32 operator()(Uint16 pixel) const { return colours[pixel]; }
};

// One pass over `area` of the source: each pixel converted once and written
// as a block, the source's (0, 0) at the target's (x, y). `fixedScale` is the
// scale known when compiling, so that the inner loop unrolls, or 0 for `scale`.
template <typename In, typename Out, int fixedScale, typename Convert>
void scaleRows(SDL_Surface* source, SDL_Surface* target, int scale, int x, int y,
               const SDL_Rect& area, Convert convert)
{
    const int n = fixedScale != 0 ? fixedScale : scale;
    const size_t rowBytes = static_cast<size_t>(area.w) * static_cast<size_t>(n) * sizeof(Out);
    for (int row = area.y; row < area.y + area.h; ++row) {
        const In* in = reinterpret_cast<const In*>(static_cast<const Uint8*>(source->pixels)
                                                   + row * source->pitch)
                       + area.x;
        Uint8* first = static_cast<Uint8*>(target->pixels) + (y + row * n) * target->pitch
                       + (x + area.x * n) * static_cast<int>(sizeof(Out));
        Out* out = reinterpret_cast<Out*>(first);
        for (int column = 0; column < area.w; ++column) {
            const Out pixel = convert(in[column]);
            for (int k = 0; k < n; ++k) {
                *out++ = pixel;
            }
        }
        // The other rows of the blocks copy the first.
        for (int k = 1; k < n; ++k) {
            std::memcpy(first + k * target->pitch, first, rowBytes);
        }
    }
}

template <typename In, typename Out, typename Convert>
void scaleAny(SDL_Surface* source, SDL_Surface* target, int scale, int x, int y,
              const SDL_Rect& area, Convert convert)
{
    switch (scale) {
    case 1: scaleRows<In, Out, 1>(source, target, scale, x, y, area, convert); break;
    case 2: scaleRows<In, Out, 2>(source, target, scale, x, y, area, convert); break;
    case 3: scaleRows<In, Out, 3>(source, target, scale, x, y, area, convert); break;
    case 4: scaleRows<In, Out, 4>(source, target, scale, x, y, area, convert); break;
    default: scaleRows<In, Out, 0>(source, target, scale, x, y, area, convert); break;
    }
}

// Whether the scaler itself converts from `in` to `out`.
bool scalerConverts(const SDL_PixelFormat* in, const SDL_PixelFormat* out)
{
    return sameFormat(in, out) || (tablesFit(in, out) && !tableFor(in, out).empty());
}

// `area` of the source drawn by the scaler; the formats are ones it converts
// and the surfaces are locked.
void drawArea(SDL_Surface* source, SDL_Surface* target, int scale, int x, int y,
              const SDL_Rect& area);

// Pixels compared at a time when looking for what changed.
constexpr int changeChunkPixels = 16;

struct Pixel24 {
    Uint8 bytes[3];
};

// Displays of other kinds (24 bits in 3 bytes, 15 or 16 bits laid out
// otherwise) are converted by SDL's blitter, into a frame-sized surface of
// the display's format when scaled.
SDL_Surface* convertedFor(SDL_Surface* source, SDL_Surface* target)
{
    static SDL_Surface* converted = nullptr;
    const SDL_PixelFormat* format = target->format;
    if (!converted || converted->w != source->w || converted->h != source->h
        || !sameFormat(converted->format, format)) {
        SDL_FreeSurface(converted);
        converted = SDL_CreateRGBSurface(SDL_SWSURFACE, source->w, source->h,
                                         format->BitsPerPixel, format->Rmask, format->Gmask,
                                         format->Bmask, format->Amask);
    }
    return converted;
}

// Whether a channel of `format` is a whole byte of a 24-bit pixel.
bool byteChannel(Uint32 mask, Uint8 shift, Uint8 loss)
{
    return loss == 0 && shift % 8 == 0 && mask == (0xFFu << shift);
}

// The byte of a 24-bit pixel that holds the channel at `shift`.
int channelByte(Uint8 shift)
{
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    return shift / 8;
#else
    return 2 - shift / 8;
#endif
}

template <typename Out>
void convertRows(SDL_Surface* picture, SDL_Surface* converted)
{
    const SDL_PixelFormat* in = picture->format;
    const SDL_PixelFormat* out = converted->format;
    const int r = channelByte(in->Rshift);
    const int g = channelByte(in->Gshift);
    const int b = channelByte(in->Bshift);
    // Each 8-bit channel value's bits in the target pixel.
    Out red[256], green[256], blue[256];
    for (unsigned value = 0; value < 256; ++value) {
        red[value] = static_cast<Out>((value >> out->Rloss) << out->Rshift);
        green[value] = static_cast<Out>((value >> out->Gloss) << out->Gshift);
        blue[value] = static_cast<Out>((value >> out->Bloss) << out->Bshift);
    }
    for (int row = 0; row < picture->h; ++row) {
        const Uint8* pixel = static_cast<const Uint8*>(picture->pixels) + row * picture->pitch;
        Out* target = reinterpret_cast<Out*>(static_cast<Uint8*>(converted->pixels)
                                             + row * converted->pitch);
        for (int column = 0; column < picture->w; ++column, pixel += 3) {
            target[column] = static_cast<Out>(red[pixel[r]] | green[pixel[g]] | blue[pixel[b]]);
        }
    }
}

// A 24-bit picture (every BMP of the game) in a 16- or 32-bit format without
// alpha, pixel for pixel as SDL's general converter makes it, which takes
// about twenty times as long and is most of the program's start-up. Null
// where the formats are other ones.
SDL_Surface* convertTrueColour(SDL_Surface* picture, const SDL_PixelFormat* format)
{
    const SDL_PixelFormat* in = picture->format;
    const bool fromBytes = in->BytesPerPixel == 3 && !in->palette
                           && byteChannel(in->Rmask, in->Rshift, in->Rloss)
                           && byteChannel(in->Gmask, in->Gshift, in->Gloss)
                           && byteChannel(in->Bmask, in->Bshift, in->Bloss);
    const bool toPacked = !format->palette && format->Amask == 0
                          && (format->BytesPerPixel == 2 || format->BytesPerPixel == 4);
    if (!fromBytes || !toPacked) {
        return nullptr;
    }
    SDL_Surface* converted =
        SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w, picture->h, format->BitsPerPixel,
                             format->Rmask, format->Gmask, format->Bmask, 0);
    if (!converted) {
        return nullptr;
    }
    SDL_LockSurface(picture);
    if (format->BytesPerPixel == 2) {
        convertRows<Uint16>(picture, converted);
    } else {
        convertRows<Uint32>(picture, converted);
    }
    SDL_UnlockSurface(picture);
    return converted;
}

}  // namespace

SDL_Surface* Display::open(int width, int height)
{
    freeSurface(state.frame);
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
    if (kept == 0) {
        if (SDL_Surface* converted = convertTrueColour(picture, target->format)) {
            return converted;
        }
    }
    return SDL_ConvertSurface(picture, target->format, SDL_SWSURFACE | kept);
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
    if (state.scale > 1 && scalerConverts(own->format, video->format)) {
        if (spoiled) {
            state.drawn.clear();
        }
        const bool whole = state.drawn.empty();
        const SDL_Rect changed =
            drawChanges(own, video, state.scale, state.x, state.y, state.drawn);
        if (whole) {
            SDL_Flip(video);
        } else if (changed.w != 0) {
            SDL_UpdateRect(video, changed.x, changed.y, changed.w, changed.h);
        }
        return;
    }
    drawScaled(own, video, state.scale, state.x, state.y);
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

void Display::drawScaled(SDL_Surface* source, SDL_Surface* target, int scale, int x, int y)
{
    const SDL_PixelFormat* in = source->format;
    const SDL_PixelFormat* out = target->format;
    const bool fits = scale >= 1 && x >= 0 && y >= 0 && x + source->w * scale <= target->w
                      && y + source->h * scale <= target->h;
    if (!fits || (!scalerConverts(in, out) && scale == 1)) {
        // SDL's blitter clips what does not fit.
        SDL_Rect place = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        SDL_BlitSurface(source, nullptr, target, &place);
        return;
    }
    if (!scalerConverts(in, out)) {
        SDL_Surface* converted = convertedFor(source, target);
        if (!converted) {
            return;
        }
        SDL_BlitSurface(source, nullptr, converted, nullptr);
        drawScaled(converted, target, scale, x, y);
        return;
    }
    SDL_LockSurface(source);
    SDL_LockSurface(target);
    const SDL_Rect whole = {0, 0, static_cast<Uint16>(source->w), static_cast<Uint16>(source->h)};
    drawArea(source, target, scale, x, y, whole);
    SDL_UnlockSurface(target);
    SDL_UnlockSurface(source);
}

namespace {

void drawArea(SDL_Surface* source, SDL_Surface* target, int scale, int x, int y,
              const SDL_Rect& area)
{
    const SDL_PixelFormat* in = source->format;
    const SDL_PixelFormat* out = target->format;
    if (!sameFormat(in, out)) {
        scaleAny<Uint16, Uint32>(source, target, scale, x, y, area, TablePixel{tableFor(in, out).data()});
        return;
    }
    switch (out->BytesPerPixel) {
    case 1: scaleAny<Uint8, Uint8>(source, target, scale, x, y, area, SamePixel()); break;
    case 2: scaleAny<Uint16, Uint16>(source, target, scale, x, y, area, SamePixel()); break;
    case 3: scaleAny<Pixel24, Pixel24>(source, target, scale, x, y, area, SamePixel()); break;
    default: scaleAny<Uint32, Uint32>(source, target, scale, x, y, area, SamePixel()); break;
    }
}

}  // namespace

SDL_Rect Display::drawChanges(SDL_Surface* source, SDL_Surface* target, int scale, int x, int y,
                              std::vector<Uint8>& drawn)
{
    const int bytesPerPixel = source->format->BytesPerPixel;
    const size_t rowBytes = static_cast<size_t>(source->w * bytesPerPixel);
    const size_t bytes = rowBytes * static_cast<size_t>(source->h);
    const bool fits = scale >= 1 && x >= 0 && y >= 0 && x + source->w * scale <= target->w
                      && y + source->h * scale <= target->h;
    SDL_Rect changed = {static_cast<Sint16>(x), static_cast<Sint16>(y),
                        static_cast<Uint16>(source->w * scale),
                        static_cast<Uint16>(source->h * scale)};
    SDL_LockSurface(source);
    const Uint8* pixels = static_cast<const Uint8*>(source->pixels);
    const bool whole = drawn.size() != bytes || !fits || !scalerConverts(source->format, target->format);
    if (whole) {
        drawn.resize(bytes);
        for (int row = 0; row < source->h; ++row) {
            std::memcpy(&drawn[row * rowBytes], pixels + row * source->pitch, rowBytes);
        }
        SDL_UnlockSurface(source);
        drawScaled(source, target, scale, x, y);
        return changed;
    }
    SDL_LockSurface(target);
    int top = source->h, bottom = -1, left = source->w, right = -1;
    for (int row = 0; row < source->h; ++row) {
        const Uint8* now = pixels + row * source->pitch;
        Uint8* before = &drawn[row * rowBytes];
        if (std::memcmp(now, before, rowBytes) == 0) {
            continue;
        }
        auto differs = [&](int column) {
            const int length = std::min(changeChunkPixels, source->w - column) * bytesPerPixel;
            const size_t offset = static_cast<size_t>(column * bytesPerPixel);
            return std::memcmp(now + offset, before + offset, static_cast<size_t>(length)) != 0;
        };
        // Runs of changed chunks are drawn; the chunk after a run is unchanged.
        for (int column = 0; column < source->w; column += changeChunkPixels) {
            if (!differs(column)) {
                continue;
            }
            int end = column + changeChunkPixels;
            while (end < source->w && differs(end)) {
                end += changeChunkPixels;
            }
            end = std::min(end, source->w);
            const SDL_Rect area = {static_cast<Sint16>(column), static_cast<Sint16>(row),
                                   static_cast<Uint16>(end - column), 1};
            drawArea(source, target, scale, x, y, area);
            const size_t offset = static_cast<size_t>(column * bytesPerPixel);
            std::memcpy(before + offset, now + offset,
                        static_cast<size_t>((end - column) * bytesPerPixel));
            left = std::min(left, column);
            right = std::max(right, end);
            top = std::min(top, row);
            bottom = row;
            column = end;
        }
    }
    SDL_UnlockSurface(target);
    SDL_UnlockSurface(source);
    if (bottom < 0) {
        return SDL_Rect{0, 0, 0, 0};
    }
    changed.x = static_cast<Sint16>(x + left * scale);
    changed.y = static_cast<Sint16>(y + top * scale);
    changed.w = static_cast<Uint16>((right - left) * scale);
    changed.h = static_cast<Uint16>((bottom - top + 1) * scale);
    return changed;
}
