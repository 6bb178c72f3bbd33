// PictureConverter: pictures in the frame's format, 24-bit ones by per-channel tables.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/draw/PictureConverter.h"

#include "platform/display/Display.h"

namespace {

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

// A copy of `picture` (24 bits a pixel, one byte a channel) in `format`
// (16 or 32 bits, without alpha or palette). Null where the formats are
// other ones or no surface can be made: SDL_ConvertSurface is left to do it.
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

SDL_Surface* PictureConverter::toFrame(SDL_Surface* picture)
{
    SDL_Surface* target = Display::frame();
    if (!picture || !target) {
        return nullptr;
    }
    const Uint32 kept = picture->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCELOK);
    if (kept == 0) {
        SDL_Surface* converted = convertTrueColour(picture, target->format);
        if (converted) {
            return converted;
        }
    }
    return SDL_ConvertSurface(picture, target->format, SDL_SWSURFACE | kept);
}

bool PictureConverter::inFrameFormat(const SDL_Surface* picture)
{
    const SDL_Surface* frame = Display::frame();
    const SDL_PixelFormat* in = picture->format;
    return frame && !in->palette && !frame->format->palette
           && (picture->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) == 0
           && in->BitsPerPixel == frame->format->BitsPerPixel && in->Rmask == frame->format->Rmask
           && in->Gmask == frame->format->Gmask && in->Bmask == frame->format->Bmask
           && in->Amask == frame->format->Amask;
}
