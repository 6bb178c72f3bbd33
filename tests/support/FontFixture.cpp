// FontFixture: writes the test glyph sheet and width table into a scratch folder.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "support/FontFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "support/Video.h"

namespace testfont {

void glyphColour(unsigned code, Uint8& r, Uint8& g, Uint8& b)
{
    // Steps of 32 keep every channel distinct in 5 or 6 bits.
    r = static_cast<Uint8>(32 + (code & 7) * 28);
    g = static_cast<Uint8>(32 + ((code >> 3) & 7) * 28);
    b = static_cast<Uint8>(32 + ((code >> 6) & 3) * 64);
}

Folder::Folder(const std::vector<Uint8>* widths, int sheetSize)
{
    char cwd[PATH_MAX];
    previous = getcwd(cwd, sizeof cwd) ? cwd : ".";
    const std::string dir = testvideo::tempDir();
    mkdir((dir + "/bitmaps").c_str(), 0700);

    SDL_Surface* sheet =
        SDL_CreateRGBSurface(SDL_SWSURFACE, sheetSize, sheetSize, 24, 0xFF, 0xFF00, 0xFF0000, 0);
    SDL_FillRect(sheet, nullptr, 0);
    for (unsigned code = 0; code < 256; ++code) {
        Uint8 r, g, b;
        glyphColour(code, r, g, b);
        SDL_Rect bar = {static_cast<Sint16>((code & 15) * 16), static_cast<Sint16>(code & 0xF0), 1,
                        16};
        SDL_FillRect(sheet, &bar, SDL_MapRGB(sheet->format, r, g, b));
    }
    SDL_SaveBMP(sheet, (dir + "/bitmaps/vera.bmp").c_str());
    SDL_FreeSurface(sheet);

    if (widths) {
        std::FILE* file = std::fopen((dir + "/bitmaps/vera.dat").c_str(), "wb");
        // An empty vector may hold no buffer at all, and fwrite takes none.
        if (!widths->empty()) {
            std::fwrite(widths->data(), 1, widths->size(), file);
        }
        std::fclose(file);
    }
    if (chdir(dir.c_str()) != 0) {
        std::perror("chdir");
    }
}

Folder::~Folder()
{
    if (chdir(previous.c_str()) != 0) {
        std::perror("chdir");
    }
}

bool glyphAt(unsigned code, int x, int y)
{
    Uint8 r, g, b;
    glyphColour(code, r, g, b);
    return testvideo::screenPixelIs(x, y, r, g, b) && testvideo::screenPixelIs(x, y + 15, r, g, b);
}

}  // namespace testfont
