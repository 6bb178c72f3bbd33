// Icons: the tank firing at an invader on a rounded tile, written as RGBA PNG files.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "Icons.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "Deflate.h"
#include "Image.h"
#include "Sprites.h"

namespace icons {

namespace {

constexpr int designSize = 32;  // pixels
constexpr int scales[] = {1, 2, 4, 6};  // 192 pixels: the icon of the installed web page
constexpr int cornerRadius = 4;  // pixels
constexpr Rgb tileTop = {14, 20, 48};
constexpr Rgb tileBottom = {30, 40, 88};

bool insideTile(int x, int y)
{
    // A square with quarter-circle corners; the rest stays transparent.
    const int last = designSize - 1;
    // Clamping to 4..27 gives the nearest corner centre, or the pixel's own coordinate along the
    // straight parts, where that distance is 0. So (0, 4) is inside with 16 <= 16, while (0, 3) is
    // outside with 16 + 1 = 17.
    const int cx = x < cornerRadius ? cornerRadius : x > last - cornerRadius ? last - cornerRadius : x;
    const int cy = y < cornerRadius ? cornerRadius : y > last - cornerRadius ? last - cornerRadius : y;
    const int dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= cornerRadius * cornerRadius;
}

// The invader, the shot and the tank, on black.
Image art()
{
    Image icon(designSize, designSize);
    // The tank's gun is at its columns 7 and 8, under the shot.
    icon.draw(sprites::invader(1, 0), 8, 1);
    icon.draw(sprites::shot(), 15, 14);
    icon.draw(sprites::tank(), 8, 20);
    return icon;
}

Image design()
{
    Image icon(designSize, designSize);
    for (int y = 0; y < designSize; ++y) {
        const Rgb row = mix(tileTop, tileBottom, y * 256 / designSize);
        for (int x = 0; x < designSize; ++x) {
            if (insideTile(x, y)) icon.set(x, y, row);
        }
    }
    icon.draw(art(), 0, 0);
    return icon;
}

// For a launcher that cuts its own shape: the tile's colours to every edge,
// the art inside the middle circle of 80% of the width that every mask keeps.
Image maskable(int size)
{
    Image icon(size, size);
    for (int y = 0; y < size; ++y) {
        icon.fill(0, y, size, 1, mix(tileTop, tileBottom, y * 256 / size));
    }
    // The art covers columns 8 to 23 and rows 1 to 27 of its design: its
    // middle, (16, 14.5), goes to the icon's middle.
    // At this scale the art's farthest corner is within 0.8 of the circle's radius.
    const int scale = size / 51;
    icon.draw(art(), size / 2 - 16 * scale, size / 2 - (29 * scale) / 2, scale);
    return icon;
}

// PNG wants its numbers most significant byte first.
void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length counts the body alone, but the checksum covers type and body, which is why `start` is
// taken after the length is written. `type` must hold at least four characters; an empty body
// still gives a valid chunk.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body)
{
    put32(out, static_cast<uint32_t>(body.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) blocks: no compressor needed, and
// the same bytes on every machine.
std::vector<uint8_t> zlibStored(const std::vector<uint8_t>& raw)
{
    // A stored block's length field has 16 bits. The 128-pixel icon has 128 * (1 + 512) = 65664
    // raw bytes, so it takes two blocks, of 65535 and 129 bytes.
    constexpr size_t maxBlock = 65535;
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t at = 0;
    // Testing at the end makes empty input still produce one final block, which the stream needs.
    do {
        const size_t size = std::min(maxBlock, raw.size() - at);
        const bool last = at + size == raw.size();
        out.push_back(last ? 1 : 0);
        // Length and its complement go low byte first, unlike the checksum that ends the stream.
        out.push_back(static_cast<uint8_t>(size & 0xFF));
        out.push_back(static_cast<uint8_t>(size >> 8));
        out.push_back(static_cast<uint8_t>(~size & 0xFF));
        out.push_back(static_cast<uint8_t>((~size >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + size));
        at += size;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes: `a` sums them starting from 1, `b` sums the successive
    // values of `a`.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(out, (b << 16) | a);
    return out;
}

// RGBA, 8 bits a channel; black is transparent, as in every sprite sheet.
// Stored as it is, or, for the large icons, with the repeats compressed.
void writePng(const Image& image, const std::string& path, bool compressed = false)
{
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(image.width()));
    put32(header, static_cast<uint32_t>(image.height()));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // depth, RGBA, deflate, filter, no interlace
    std::vector<uint8_t> raw;
    for (int y = 0; y < image.height(); ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < image.width(); ++x) {
            const Rgb c = image.get(x, y);
            raw.insert(raw.end(), {c.r, c.g, c.b, static_cast<uint8_t>(c == black ? 0 : 255)});
        }
    }
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(png, "IHDR", header);
    const size_t rowBytes = 1 + 4 * static_cast<size_t>(image.width());
    chunk(png, "IDAT", compressed ? deflate::zlibFixed(raw, 4, rowBytes) : zlibStored(raw));
    chunk(png, "IEND", {});
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!file) fail("cannot write " + path);
}

}  // namespace

void writeAll(const std::string& root)
{
    const Image icon = design();
    for (int scale : scales) {
        const int size = designSize * scale;
        const std::string folder =
            root + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code error;
        // The error is not examined here; if the folder is missing, writePng fails to open its
        // file and reports that.
        std::filesystem::create_directories(folder, error);
        Image scaled(size, size);
        scaled.draw(icon, 0, 0, scale);
        writePng(scaled, folder + "/orbitrax.png");
    }
}

}  // namespace icons

namespace icons {

void writeWebIcons(const std::string& folder)
{
    constexpr int largeScale = 16;  // 512 pixels: the installed page's splash and store icon
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const int size = designSize * largeScale;
    Image large(size, size);
    large.draw(design(), 0, 0, largeScale);
    writePng(large, folder + "/orbitrax-512.png", true);
    writePng(maskable(size), folder + "/orbitrax-maskable-512.png", true);
}

}  // namespace icons
