// Image: pixel storage, drawing helpers, pixel art from text rows and the BMP writer.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "Image.h"

#include "Bytes.h"

// Pictures are held in memory as rows of colours, top row first, and can be written out as 24-bit
// BMP files. Drawing passes through set, which drops pixels outside the picture, so fill, draw,
// frame and blend need no clipping of their own. pixelArt turns text rows into a picture and strip
// joins equal-sized pictures side by side; both report bad input through fail.
Rgb mix(Rgb a, Rgb b, int amount)
{
    // The difference is signed, so a channel can fall as well as rise: from 200 to 100 with amount
    // 64 it is 200 - 25 = 175. Amount 0 gives a exactly and 256 gives b exactly.
    auto channel = [amount](int u, int v) { return static_cast<uint8_t>(u + (v - u) * amount / 256); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

Rgb shade(Rgb c, int percent)
{
    auto channel = [percent](int v) {
        const int s = v * percent / 100;
        // Without the cap the cast would wrap: 130 percent of 200 is 260, which would become 4
        // instead of 255.
        return static_cast<uint8_t>(s > 255 ? 255 : s);
    };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

Image::Image(int width, int height, Rgb fillColour)
    : w(width), h(height), pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fillColour)
{
}

Rgb Image::get(int x, int y) const
{
    return inside(x, y) ? pixels[static_cast<size_t>(y) * w + x] : black;
}

void Image::set(int x, int y, Rgb c)
{
    if (inside(x, y)) {
        pixels[static_cast<size_t>(y) * w + x] = c;
    }
}

void Image::blend(int x, int y, Rgb c, int alpha)
{
    if (inside(x, y)) {
        set(x, y, mix(get(x, y), c, alpha));
    }
}

void Image::fill(int x, int y, int width, int height, Rgb c)
{
    for (int j = y; j < y + height; ++j) {
        for (int i = x; i < x + width; ++i) {
            set(i, j, c);
        }
    }
}

void Image::draw(const Image& source, int x, int y, int scale)
{
    for (int j = 0; j < source.height(); ++j) {
        for (int i = 0; i < source.width(); ++i) {
            const Rgb c = source.get(i, j);
            // Skipped pixels keep what is already underneath, so sprites can be layered.
            if (c != black) {
                // At scale 4 and position (10, 20), source pixel (2, 1) fills columns 18 to 21 and
                // rows 24 to 27.
                fill(x + i * scale, y + j * scale, scale, scale, c);
            }
        }
    }
}

void Image::frame(int x, int y, int width, int height, Rgb c)
{
    fill(x, y, width, 1, c);
    fill(x, y + height - 1, width, 1, c);
    fill(x, y, 1, height, c);
    fill(x + width - 1, y, 1, height, c);
}

bool Image::writeBmp(const std::string& path) const
{
    constexpr uint32_t headerBytes = 14 + 40;  // file header + BITMAPINFOHEADER
    constexpr uint32_t pixelsPerMetre = 2835;  // 72 dpi, the customary value
    // Rounds the row up to a multiple of 4 bytes, as BMP requires: 5 pixels take 15 bytes, stored
    // as 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(w) * 3 + 3) / 4 * 4;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(h);

    Bytes out;
    out.text("BM");
    out.u32(headerBytes + imageBytes);
    out.u32(0);  // reserved
    // Offset of the pixel data, which follows the headers directly because there is no palette.
    out.u32(headerBytes);
    out.u32(40);
    out.u32(static_cast<uint32_t>(w));
    out.u32(static_cast<uint32_t>(h));  // positive height: rows stored bottom-up
    out.u16(1);                         // planes
    out.u16(24);                        // bits per pixel
    out.u32(0);                         // no compression
    out.u32(imageBytes);
    out.u32(pixelsPerMetre);
    out.u32(pixelsPerMetre);
    out.u32(0);  // no palette
    out.u32(0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Rgb c = get(x, y);
            // BMP stores blue first.
            out.u8(c.b);
            out.u8(c.g);
            out.u8(c.r);
        }
        for (uint32_t pad = static_cast<uint32_t>(w) * 3; pad < rowBytes; ++pad) {
            out.u8(0);
        }
    }
    return out.save(path);
}

Image pixelArt(const std::vector<std::string>& rows, const Palette& palette)
{
    // An empty list gives a 0 x 0 picture.
    const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    Image image(width, static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        if (static_cast<int>(rows[y].size()) != width) {
            fail("pixel art row " + std::to_string(y) + " is " + std::to_string(rows[y].size()) +
                 " wide, not " + std::to_string(width) + ": \"" + rows[y] + "\"");
        }
        for (int x = 0; x < width; ++x) {
            const char key = rows[y][static_cast<size_t>(x)];
            // Tested before the palette, so an ink keyed '.' has no effect; the pixel keeps the
            // black it was created with.
            if (key == '.') {
                continue;
            }
            bool found = false;
            for (const Ink& ink : palette) {
                if (ink.key == key) {
                    image.set(x, static_cast<int>(y), ink.colour);
                    found = true;
                    // The first match wins if a key is listed twice.
                    break;
                }
            }
            if (!found) {
                fail(std::string("pixel art uses a colour key with no colour: '") + key + "'");
            }
        }
    }
    return image;
}

Image strip(const std::vector<Image>& frames)
{
    const int fw = frames.front().width();
    const int fh = frames.front().height();
    Image sheet(fw * static_cast<int>(frames.size()), fh);
    for (size_t i = 0; i < frames.size(); ++i) {
        // Frame i starts at column i * fw, so a wider frame would spill into its neighbour's cell.
        if (frames[i].width() != fw || frames[i].height() != fh) {
            fail("sprite frames differ in size");
        }
        sheet.draw(frames[i], static_cast<int>(i) * fw, 0);
    }
    return sheet;
}
