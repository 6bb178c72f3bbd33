// Video: dummy display and picture-file helpers shared by the tests.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "support/Video.h"

#include <gtest/gtest.h>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testvideo {

// Gives tests an SDL display, pixel access and a scratch folder for files. openScreen() sets the
// mode that screenRgb() and screenPixelIs() then read, so it must come before them. paintNoise(),
// pixelsOf() and copyOf() work on whichever surface they are given, to compare drawing byte by
// byte. writeBmp() saves pictures under tempDir(), whose root is made once per process and removed
// at exit through scratchRoot and scratchOwner.
SDL_Surface* openScreen(int width, int height, int bpp)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    return SDL_SetVideoMode(width, height, bpp, 0);
}

void closeScreen()
{
    SDL_Quit();
}

void screenRgb(int x, int y, Uint8& r, Uint8& g, Uint8& b)
{
    SDL_Surface* screen = SDL_GetVideoSurface();
    SDL_LockSurface(screen);
    // Rows are pitch bytes apart, which can be more than width times pixel size because of
    // padding.
    const Uint8* p = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch
                     + x * screen->format->BytesPerPixel;
    Uint32 value = 0;
    // The raw value is a palette index at one byte per pixel and packed channels otherwise;
    // SDL_GetRGB() below resolves both. Three-byte pixels have no matching integer type and are
    // put together low byte first.
    switch (screen->format->BytesPerPixel) {
    case 1: value = *p; break;
    case 2: value = *reinterpret_cast<const Uint16*>(p); break;
    case 3: value = p[0] | (p[1] << 8) | (p[2] << 16); break;
    default: value = *reinterpret_cast<const Uint32*>(p); break;
    }
    SDL_UnlockSurface(screen);
    SDL_GetRGB(value, screen->format, &r, &g, &b);
}

bool screenPixelIs(int x, int y, Uint8 r, Uint8 g, Uint8 b)
{
    Uint8 sr, sg, sb;
    screenRgb(x, y, sr, sg, sb);
    // 16-bit pixels keep only the top 5 or 6 bits of each channel.
    auto near = [](Uint8 a, Uint8 e) { return std::abs(int(a) - int(e)) <= 8; };
    return near(sr, r) && near(sg, g) && near(sb, b);
}

void paintNoise(SDL_Surface* surface, unsigned seed)
{
    SDL_LockSurface(surface);
    // The added 1 gives seed 0 a start of 1, from which the first byte written is 198. Unsigned
    // overflow wraps by definition, so a seed gives the same bytes on each run.
    Uint32 state = seed * 2654435761u + 1;
    for (int y = 0; y < surface->h; ++y) {
        Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int i = 0; i < surface->w * surface->format->BytesPerPixel; ++i) {
            state = state * 1103515245u + 12345u;
            // Taken from the middle of the state, since the lowest bits of such a generator repeat
            // after very few steps.
            row[i] = static_cast<Uint8>(state >> 16);
        }
    }
    SDL_UnlockSurface(surface);
}

bool onSdl2()
{
    // Asks the library loaded at run time, not the headers used for the build. SDL_VERSIONNUM
    // turns 1.2.50 into 1250, so 1.2.15 with 1215 falls below it.
    const SDL_version* media = SDL_Linked_Version();
    return SDL_VERSIONNUM(media->major, media->minor, media->patch) >= SDL_VERSIONNUM(1, 2, 50);
}

std::vector<Uint8> pixelsOf(SDL_Surface* surface)
{
    std::vector<Uint8> bytes;
    SDL_LockSurface(surface);
    // Leaving out the padding lets surfaces with different pitches compare equal.
    const size_t rowBytes = static_cast<size_t>(surface->w) * surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        bytes.insert(bytes.end(), row, row + rowBytes);
    }
    SDL_UnlockSurface(surface);
    return bytes;
}

// The caller owns the copy and frees it with SDL_FreeSurface(). Rows are copied one at a time
// because the two pitches may differ.
SDL_Surface* copyOf(SDL_Surface* surface)
{
    const SDL_PixelFormat* f = surface->format;
    SDL_Surface* copy = SDL_CreateRGBSurface(SDL_SWSURFACE, surface->w, surface->h,
                                             f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask,
                                             f->Amask);
    SDL_LockSurface(surface);
    SDL_LockSurface(copy);
    const size_t rowBytes = static_cast<size_t>(surface->w) * f->BytesPerPixel;
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(static_cast<Uint8*>(copy->pixels) + y * copy->pitch,
                    static_cast<const Uint8*>(surface->pixels) + y * surface->pitch, rowBytes);
    }
    SDL_UnlockSurface(copy);
    SDL_UnlockSurface(surface);
    return copy;
}

namespace {

std::string scratchRoot;
pid_t scratchOwner = 0;

int removeEntry(const char* path, const struct stat*, int, FTW*)
{
    return ::remove(path);
}

// Runs at exit. A forked child that exits runs it too, but the folder is
// its parent's, so only the process that made it removes it.
void removeScratchRoot()
{
    if (!scratchRoot.empty() && getpid() == scratchOwner) {
        // FTW_DEPTH visits a folder's contents before the folder itself, as remove() needs an
        // empty one. FTW_PHYS keeps the walk from following symbolic links out of the tree.
        nftw(scratchRoot.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
}

}  // namespace

std::string tempDir()
{
    // A fresh folder for each process: a folder named after the process id
    // could be left over from an earlier run whose process had the same id.
    // It goes when the process ends.
    static const std::string root = [] {
        // mkdtemp() replaces the X's in place, so pattern holds the real path afterwards.
        std::string pattern = ::testing::TempDir() + "orbitrax-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            return ::testing::TempDir();
        }
        scratchRoot = pattern;
        scratchOwner = getpid();
        std::atexit(removeScratchRoot);
        return pattern;
    }();
    std::string dir = root;
    if (const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info()) {
        // Parameterised names hold '/', which would need nested folders.
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            if (c == '/' || c == '*') c = '_';
        }
        dir += "/" + name;
        // The result is ignored because later calls in the same test find the folder there and
        // must return the same path.
        mkdir(dir.c_str(), 0700);
    }
    return dir;
}

std::string writeBmp(const std::string& name, const std::vector<std::string>& rows,
                     const std::vector<Colour>& palette)
{
    const int height = static_cast<int>(rows.size());
    // The first row sets the width, so no later row may be shorter.
    const int width = height ? static_cast<int>(rows[0].size()) : 0;
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0x0000FF,
                                                0x00FF00, 0xFF0000, 0);
    SDL_LockSurface(surface);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            Uint8 r = 0, g = 0, b = 0;
            const char key = rows[row][col];
            if (key != '.') {
                r = g = b = 255;  // '#' and unknown keys are white
            }
            // A palette entry overrides the defaults, '.' included, and the last of several
            // entries for one key wins.
            for (const Colour& c : palette) {
                if (c.key == key) {
                    r = c.r;
                    g = c.g;
                    b = c.b;
                }
            }
            Uint8* p = static_cast<Uint8*>(surface->pixels) + row * surface->pitch + col * 3;
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    }
    SDL_UnlockSurface(surface);
    const std::string path = tempDir() + "/" + name;
    SDL_SaveBMP(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}

std::string writeSolidBmp(const std::string& name, int width, int height, Uint8 r, Uint8 g,
                          Uint8 b)
{
    std::vector<std::string> rows(height, std::string(width, 'c'));
    return writeBmp(name, rows, {{'c', r, g, b}});
}

}  // namespace testvideo
