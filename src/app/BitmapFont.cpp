// BitmapFont: loading the glyph sheet and width table, and drawing text.
#include "app/BitmapFont.h"

#include <cstdio>
#include <cstring>

#include "platform/PictureLoader.h"

BitmapFont::BitmapFont() : widths(), sheet(PictureLoader::load(sheetPath))
{
    const Uint32 black = SDL_MapRGB(SDL_GetVideoSurface()->format, 0, 0, 0);
    SDL_SetColorKey(sheet, SDL_SRCCOLORKEY | SDL_RLEACCEL, black);

    // A table that is missing or short is no table at all: fixed pitch.
    size_t bytesRead = 0;
    if (std::FILE* file = std::fopen(widthTablePath, "rb")) {
        bytesRead = std::fread(widths, 1, sizeof widths, file);
        std::fclose(file);
    }
    if (bytesRead < sizeof widths) {
        std::memset(widths, cellSize, sizeof widths);
    }
}

BitmapFont::~BitmapFont()
{
    SDL_FreeSurface(sheet);
}

void BitmapFont::drawText(int x, int y, const char* text)
{
    SDL_Surface* surface = SDL_GetVideoSurface();
    SDL_Rect destination = {static_cast<Sint16>(x), static_cast<Sint16>(y), cellSize, cellSize};
    SDL_Rect source = {0, 0, cellSize, cellSize};
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        const unsigned code = *p;
        source.x = static_cast<Sint16>((code & 0x0F) * cellSize);
        source.y = static_cast<Sint16>(code & 0xF0);
        // SDL_BlitSurface clips the destination rectangle, so hand it a copy.
        SDL_Rect target = destination;
        SDL_BlitSurface(sheet, &source, surface, &target);
        destination.x = static_cast<Sint16>(destination.x + widths[code]);
    }
}
