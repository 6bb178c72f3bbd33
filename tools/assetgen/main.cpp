// orbitrax-assetgen: writes every picture and sound of the game into a folder, the same bytes every time.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "BrowserScreens.h"
#include "Font.h"
#include "Icons.h"
#include "Image.h"
#include "Screens.h"
#include "Sounds.h"
#include "Sprites.h"

namespace {

// Puts the glyph picture and the width table side by side in the folder given, which must already
// exist because fopen creates no folders.
void writeFont(const std::string& bitmaps)
{
    if (!font::glyphSheet().writeBmp(bitmaps + "/vera.bmp")) {
        fail("cannot write " + bitmaps + "/vera.bmp");
    }
    std::FILE* file = std::fopen((bitmaps + "/vera.dat").c_str(), "wb");
    const std::vector<uint8_t> widths = font::widthTable();
    // The null test comes first so that fwrite never gets a null stream. The fclose result counts
    // too, since buffered bytes may reach the disk only then and a full disk can first show there.
    if (file == nullptr || std::fwrite(widths.data(), 1, widths.size(), file) != widths.size() ||
        std::fclose(file) != 0) {
        fail("cannot write " + bitmaps + "/vera.dat");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orbitrax-assetgen OUTPUT-FOLDER\n"
                             "Writes OUTPUT-FOLDER/bitmaps/*.bmp, bitmaps/vera.dat, sounds/*.wav,\n"
                             "the menu icons under icons/hicolor, and the browser's pictures\n"
                             "and large icons under web/pictures and web/icons.\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string bitmaps = out + "/bitmaps";
    const std::string sounds = out + "/sounds";
    // Passing this makes create_directories report errors without throwing. Its value is not read:
    // the is_directory test below decides, so folders left from an earlier run pass.
    std::error_code error;
    std::filesystem::create_directories(bitmaps, error);
    std::filesystem::create_directories(sounds, error);
    if (!std::filesystem::is_directory(bitmaps) || !std::filesystem::is_directory(sounds)) {
        fail("cannot create the folders under " + out);
    }
    writeFont(bitmaps);
    sprites::writeAll(bitmaps);
    screens::writeAll(bitmaps);
    sounds::writeAll(sounds);
    // Only bitmaps and sounds were created above; the icons and web paths are handed over without
    // being created here.
    icons::writeAll(out + "/icons");
    browser_screens::writeAll(out + "/web/pictures");
    icons::writeWebIcons(out + "/web/icons");
    return 0;
}
