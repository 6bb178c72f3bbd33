// DrawingFuzz: the program's own copy of pixels against SDL_BlitSurface, byte for byte.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzMedia.h"
#include "platform/draw/Drawing.h"

namespace {

// Reads the input as a stream of choices; past its end every choice is 0.
class Choices {
public:
    Choices(const uint8_t* data, size_t size) : at(data), end(data + size) {}

    uint32_t byte() { return at < end ? *at++ : 0u; }
    uint32_t word() { return byte() | byte() << 8; }
    bool empty() const { return at >= end; }

private:
    const uint8_t* at;
    const uint8_t* end;
};

struct Format {
    int bits;
    uint32_t r, g, b, a;
};

// The 16-bit layouts the blit accepts, and one of 32 bits, which the copies
// leave to the blit.
constexpr Format formats[] = {
    {16, 0xF800, 0x07E0, 0x001F, 0},     {16, 0x7C00, 0x03E0, 0x001F, 0},
    {16, 0x0F00, 0x00F0, 0x000F, 0xF000}, {16, 0x7C00, 0x03E0, 0x001F, 0x8000},
    {16, 0x001F, 0x07E0, 0xF800, 0},     {32, 0xFF0000, 0xFF00, 0xFF, 0},
};
constexpr size_t formatCount = sizeof formats / sizeof formats[0];

// A surface over a buffer of its own whose rows may be padded, so that the
// padding is compared too. The pixels are filled from the input, often with
// `common` or a value that differs from it only in alpha, so that keys and
// runs come up.
struct Surface {
    std::vector<uint8_t> bytes;
    SDL_Surface* surface = nullptr;

    Surface(Choices& in, const Format& format, int w, int h, int padPixels, uint32_t common)
    {
        const int bytesPerPixel = format.bits / 8;
        const int pitch = (w + padPixels) * bytesPerPixel;
        bytes.resize(static_cast<size_t>(pitch) * static_cast<size_t>(h));
        for (size_t i = 0; i < bytes.size(); i += static_cast<size_t>(bytesPerPixel)) {
            const uint32_t choice = in.byte();
            uint32_t value = common;
            if ((choice & 3u) == 1) {
                value = common ^ (in.word() & format.a);  // the same colour bits
            } else if ((choice & 2u) != 0) {
                value = choice * 0x01010101u ^ in.word();
            }
            std::memcpy(&bytes[i], &value, static_cast<size_t>(bytesPerPixel));
        }
        surface = SDL_CreateRGBSurfaceFrom(bytes.data(), w, h, format.bits, pitch, format.r,
                                           format.g, format.b, format.a);
        if (!surface) {
            std::abort();
        }
    }
    ~Surface() { SDL_FreeSurface(surface); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

void setClip(Choices& in, SDL_Surface* target)
{
    if ((in.byte() & 1u) == 0) {
        return;  // the whole surface
    }
    SDL_Rect clip;
    clip.x = static_cast<Sint16>(static_cast<int>(in.byte()) - 16);
    clip.y = static_cast<Sint16>(static_cast<int>(in.byte()) - 16);
    clip.w = static_cast<Uint16>(in.byte());
    clip.h = static_cast<Uint16>(in.byte());
    SDL_SetClipRect(target, &clip);
}

// Near the target most of the time, anywhere in the 16-bit range now and then.
Sint16 place(Choices& in)
{
    const uint32_t choice = in.word();
    return static_cast<Sint16>((choice & 0x8000u) != 0 ? static_cast<int>(in.word()) - 32768
                                                       : static_cast<int>(choice % 96u) - 32);
}

void mustMatch(const Surface& drawn, const Surface& blitted, const char* what)
{
    if (drawn.bytes != blitted.bytes) {
        std::fprintf(stderr, "%s differs from SDL_BlitSurface\n", what);
        std::abort();
    }
}

// A keyed picture drawn by its solid runs, possibly after its key or alpha
// changed since they were read, at several places in turn.
void drawRuns(Choices& in)
{
    const Format& from = formats[in.byte() % formatCount];
    const Format& to = (in.byte() & 3u) != 0 ? from : formats[in.byte() % formatCount];
    const uint32_t key = in.word() | (from.bits == 32 ? in.word() << 16 : 0u);
    Surface picture(in, from, 1 + static_cast<int>(in.byte() % 40u),
                    1 + static_cast<int>(in.byte() % 24u), static_cast<int>(in.byte() % 3u), key);
    const int targetW = 1 + static_cast<int>(in.byte() % 64u);
    const int targetH = 1 + static_cast<int>(in.byte() % 48u);
    const int pad = static_cast<int>(in.byte() % 4u);
    const uint32_t background = in.word();
    Surface drawn(in, to, targetW, targetH, pad, background);
    Choices none(nullptr, 0);
    Surface blitted(none, to, targetW, targetH, pad, background);
    std::memcpy(blitted.bytes.data(), drawn.bytes.data(), drawn.bytes.size());
    setClip(in, drawn.surface);
    SDL_SetClipRect(blitted.surface, &drawn.surface->clip_rect);

    SDL_SetColorKey(picture.surface, SDL_SRCCOLORKEY | ((in.byte() & 1u) ? SDL_RLEACCEL : 0u), key);
    if ((in.byte() & 3u) == 0) {
        SDL_SetAlpha(picture.surface, SDL_SRCALPHA, static_cast<Uint8>(in.byte()));
    } else if (from.a != 0) {
        SDL_SetAlpha(picture.surface, 0, SDL_ALPHA_OPAQUE);
    }
    SolidRuns runs;
    runs.read(picture.surface, key);
    const int draws = 1 + static_cast<int>(in.byte() % 4u);
    for (int i = 0; i < draws && !in.empty(); ++i) {
        switch (in.byte() % 8u) {
        case 0: SDL_SetColorKey(picture.surface, SDL_SRCCOLORKEY, in.word()); break;
        case 1: SDL_SetColorKey(picture.surface, 0, 0); break;
        case 2: SDL_SetAlpha(picture.surface, SDL_SRCALPHA, static_cast<Uint8>(in.byte())); break;
        default: break;
        }
        const Sint16 x = place(in);
        const Sint16 y = place(in);
        runs.draw(picture.surface, drawn.surface, x, y);
        SDL_Rect destination = {x, y, 0, 0};
        SDL_BlitSurface(picture.surface, nullptr, blitted.surface, &destination);
        mustMatch(drawn, blitted, "the solid runs' drawing");
    }
}

// A whole picture over a target, as the level's background is put down.
void drawPlain(Choices& in)
{
    const Format& from = formats[in.byte() % formatCount];
    const Format& to = (in.byte() & 3u) != 0 ? from : formats[in.byte() % formatCount];
    const int w = 1 + static_cast<int>(in.byte() % 48u);
    const int h = 1 + static_cast<int>(in.byte() % 32u);
    const bool sameSize = (in.byte() & 3u) != 0;
    Surface picture(in, from, w, h, static_cast<int>(in.byte() % 3u), in.word());
    const int targetW = sameSize ? w : 1 + static_cast<int>(in.byte() % 48u);
    const int targetH = sameSize ? h : 1 + static_cast<int>(in.byte() % 32u);
    const int pad = static_cast<int>(in.byte() % 4u);
    Surface drawn(in, to, targetW, targetH, pad, in.word());
    Choices none(nullptr, 0);
    Surface blitted(none, to, targetW, targetH, pad, 0);
    std::memcpy(blitted.bytes.data(), drawn.bytes.data(), drawn.bytes.size());
    setClip(in, drawn.surface);
    SDL_SetClipRect(blitted.surface, &drawn.surface->clip_rect);
    switch (in.byte() % 6u) {
    case 0: SDL_SetColorKey(picture.surface, SDL_SRCCOLORKEY, in.word()); break;
    case 1: SDL_SetAlpha(picture.surface, SDL_SRCALPHA, static_cast<Uint8>(in.byte())); break;
    default:
        if (from.a != 0) {
            SDL_SetAlpha(picture.surface, 0, SDL_ALPHA_OPAQUE);
        }
        break;
    }
    PlainCopy::draw(picture.surface, drawn.surface);
    SDL_BlitSurface(picture.surface, nullptr, blitted.surface, nullptr);
    mustMatch(drawn, blitted, "the plain copy");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzmedia::start(false);
    Choices in(data, size);
    if ((in.byte() & 7u) == 0) {
        drawPlain(in);
    } else {
        drawRuns(in);
    }
    return 0;
}
