// BitmapFont: loading the glyph sheet and width table, and drawing text.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "app/BitmapFont.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/assets/AssetFile.h"
#include "platform/assets/PictureLoader.h"
#include "platform/display/Display.h"

namespace {

// True when every pixel of `glyph` is black, `black` being 0 in its format,
// so that drawing it changes nothing. Only pictures without alpha are looked at.
bool blank(SDL_Surface* glyph, Uint32 black)
{
    if (black != 0 || glyph->format->Amask != 0) {
        return false;
    }
    const int rowBytes = glyph->w * glyph->format->BytesPerPixel;
    Uint8 any = 0;
    SDL_LockSurface(glyph);
    for (int y = 0; y < glyph->h && any == 0; ++y) {
        const Uint8* row = static_cast<const Uint8*>(glyph->pixels) + y * glyph->pitch;
        for (int i = 0; i < rowBytes; ++i) {
            any |= row[i];
        }
    }
    SDL_UnlockSurface(glyph);
    return any == 0;
}

}  // namespace

BitmapFont::BitmapFont() : widths(), sheet(PictureLoader::load(sheetPath)), glyphs()
{
    // Cut before the sheet gets its colour key, so that each cut is a plain copy.
    const SDL_PixelFormat* format = sheet->format;
    const Uint32 black = SDL_MapRGB(Display::frame()->format, 0, 0, 0);
    glyphKey = black;
    for (unsigned code = 0; code < 256; ++code) {
        const int left = static_cast<int>(code & 0x0F) * cellSize;
        const int top = static_cast<int>(code & 0xF0);
        const int width = std::min(cellSize, sheet->w - left);
        const int height = std::min(cellSize, sheet->h - top);
        if (width <= 0 || height <= 0) {
            continue;
        }
        SDL_Surface* glyph =
            SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, format->BitsPerPixel, format->Rmask,
                                 format->Gmask, format->Bmask, format->Amask);
        SDL_Rect source = {static_cast<Sint16>(left), static_cast<Sint16>(top),
                           static_cast<Uint16>(width), static_cast<Uint16>(height)};
        SDL_BlitSurface(sheet, &source, glyph, nullptr);
        // Over half the sheet's cells are empty, the space among them.
        if (blank(glyph, black)) {
            SDL_FreeSurface(glyph);
            continue;
        }
        SDL_SetColorKey(glyph, SDL_SRCCOLORKEY | SDL_RLEACCEL, black);
        glyphs[code] = glyph;
    }
    SDL_SetColorKey(sheet, SDL_SRCCOLORKEY | SDL_RLEACCEL, black);

    std::string table;
    std::string reason;
    if (!AssetFile::read(widthTablePath, maxWidthTableBytes, table, reason)) {
        table.clear();
    }
    useWidthTable(reinterpret_cast<const unsigned char*>(table.data()), table.size());
}

void BitmapFont::useWidthTable(const unsigned char* table, size_t size)
{
    // A table that is missing or short is no table at all: fixed pitch.
    if (size < sizeof widths) {
        std::memset(widths, cellSize, sizeof widths);
    } else {
        std::memcpy(widths, table, sizeof widths);
    }
}

BitmapFont::~BitmapFont()
{
    for (SDL_Surface* glyph : glyphs) {
        SDL_FreeSurface(glyph);
    }
    SDL_FreeSurface(sheet);
}

void BitmapFont::drawText(int x, int y, const char* text)
{
    SDL_Surface* surface = Display::frame();
    Sint16 penX = static_cast<Sint16>(x);
    const Sint16 penY = static_cast<Sint16>(y);
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        const unsigned code = *p;
        if (SDL_Surface* glyph = glyphs[code]) {
            std::unique_ptr<SolidRuns>& runs = glyphRuns[code];
            if (!runs) {
                runs = std::make_unique<SolidRuns>();
                runs->read(glyph, glyphKey);
            }
            runs->draw(glyph, surface, penX, penY);
        }
        penX = static_cast<Sint16>(penX + widths[code]);
    }
}
