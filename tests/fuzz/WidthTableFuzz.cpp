// WidthTableFuzz: any bytes as the font's width table, and any text drawn anywhere with it.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzMedia.h"
#include "app/BitmapFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzmedia::start(false);
    // The real glyph sheet, from the repository root.
    static BitmapFont* font = [] {
        if (chdir(ORBITRAX_SOURCE_DIR) != 0) {
            std::abort();
        }
        return new BitmapFont();
    }();
    if (size < 4) {
        return 0;
    }
    // Two bytes place the text, the table's length follows, the rest is the
    // table and then the text.
    const int x = int(int8_t(data[0])) * 3;
    const int y = int(int8_t(data[1])) * 2;
    const size_t tableSize = size_t(data[2]) << 1 | (data[3] & 1u);
    data += 4;
    size -= 4;
    const size_t taken = tableSize < size ? tableSize : size;
    font->useWidthTable(data, taken);
    const std::string text(reinterpret_cast<const char*>(data + taken), size - taken);
    font->drawText(x, y, text.c_str());
    return 0;
}
