// Screens: the welcome, level title, result, score, credits and in-game background pictures.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "Screens.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Fixed.h"
#include "Font.h"
#include "Image.h"
#include "Sprites.h"

namespace screens {
namespace {

constexpr int screenWidth = 320, screenHeight = 240;
constexpr int centreX = screenWidth / 2;
// The status line covers the top rows during play; no star is put there.
constexpr int statusRows = 18;

// The shared palette: deep blue space, pale stars, text colours.
constexpr Rgb skyTop = {2, 3, 12};
constexpr Rgb skyBottom = {10, 10, 32};
constexpr Rgb starDim = {56, 62, 92};
constexpr Rgb starMid = {100, 108, 142};
constexpr Rgb starBright = {170, 178, 210};
constexpr Rgb goldTop = {255, 244, 150};
constexpr Rgb goldBottom = {255, 132, 36};
constexpr Rgb cyanTop = {190, 250, 255};
constexpr Rgb cyanBottom = {70, 180, 230};
constexpr Rgb redTop = {255, 170, 150};
constexpr Rgb redBottom = {210, 30, 40};
constexpr Rgb outlineBlue = {12, 10, 36};
constexpr Rgb shadowPurple = {40, 16, 64};
constexpr Rgb panelFill = {14, 16, 44};
constexpr Rgb panelEdge = {70, 80, 150};

// 4 x 4 ordered dither thresholds, 0..15: shading in flat pixel-art bands.
constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Integer square root, rounded down, worked out bit by bit.
uint32_t isqrt(uint32_t v)
{
    uint32_t r = 0;
    for (uint32_t bit = 1u << 30; bit != 0; bit >>= 2) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
    }
    return r;
}

// Text styles used across the screens.
font::TextStyle title(int scale, Rgb top = goldTop, Rgb bottom = goldBottom)
{
    font::TextStyle s;
    s.scale = scale;
    s.top = top;
    s.bottom = bottom;
    s.outline = outlineBlue;
    s.outlineWidth = scale >= 3 ? 2 : 1;
    s.shadow = shadowPurple;
    s.shadowOffset = scale >= 3 ? 2 : 1;
    return s;
}

font::TextStyle body(Rgb top = {255, 255, 255}, Rgb bottom = {176, 208, 255})
{
    font::TextStyle s;
    s.top = top;
    s.bottom = bottom;
    return s;
}

// Deep space: a dark gradient with sparse stars, none in the top `calm` rows.
// `perTenThousand` is the chance of a star at any pixel.
Image space(uint32_t seed, int perTenThousand, int calm = statusRows, Rgb top = skyTop, Rgb bottom = skyBottom)
{
    Image image(screenWidth, screenHeight);
    for (int y = 0; y < screenHeight; ++y) {
        const Rgb sky = mix(top, bottom, y * 256 / screenHeight);
        for (int x = 0; x < screenWidth; ++x) {
            image.set(x, y, sky);
        }
    }
    for (int y = calm; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            const uint32_t h = fixed::hash(x, y, seed);
            if (static_cast<int>(h % 10000) >= perTenThousand) {
                continue;
            }
            // Mostly dim stars, a few brighter, now and then one with a faint tint.
            const uint32_t kind = (h >> 16) % 16;
            Rgb star = kind < 10 ? starDim : kind < 14 ? starMid : starBright;
            if ((h >> 24) % 5 == 0) {
                star = mix(star, (h >> 28) % 2 ? Rgb{255, 220, 160} : Rgb{150, 190, 255}, 80);
            }
            image.set(x, y, star);
            if (kind == 15) {
                // The brightest get a faint cross.
                const Rgb glow = mix(image.get(x - 1, y), star, 90);
                image.set(x - 1, y, glow);
                image.set(x + 1, y, glow);
                image.set(x, y - 1, glow);
                image.set(x, y + 1, glow);
            }
        }
    }
    return image;
}

// The curve of a planet's night side along the bottom of the screen, its
// highest point at `peakY`, with a thin lit rim of atmosphere.
void horizon(Image& image, int peakY, int radius, Rgb surface, Rgb rim)
{
    const int64_t cx = centreX;
    const int64_t cy = peakY + radius;
    const int64_t r2 = int64_t(radius) * radius;
    const int64_t rimInner = int64_t(radius - 2) * (radius - 2);
    const int64_t hazeOuter = int64_t(radius + 4) * (radius + 4);
    for (int y = peakY - 5; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            const int64_t d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 < rimInner) {
                // Faint bands of cloud on the night side.
                const int band = (y - peakY + static_cast<int>(fixed::hash(x / 6, y, 0x40B1u) % 2)) % 4;
                image.set(x, y, band == 0 ? shade(surface, 130) : surface);
            } else if (d2 < r2) {
                image.set(x, y, rim);
            } else if (d2 < hazeOuter) {
                image.blend(x, y, rim, 60);
            }
        }
    }
}

// A lit sphere in dithered bands, light from the upper left. `ramp` runs
// from the darkest to the brightest shade; `stripes` adds gas-giant bands.
void planet(Image& image, int cx, int cy, int r, const std::vector<Rgb>& ramp, bool stripes)
{
    const int levels = static_cast<int>(ramp.size());
    for (int y = cy - r; y <= cy + r; ++y) {
        for (int x = cx - r; x <= cx + r; ++x) {
            const int dx = x - cx;
            const int dy = y - cy;
            const int d2 = dx * dx + dy * dy;
            if (d2 > r * r) {
                continue;
            }
            const int dz = static_cast<int>(isqrt(static_cast<uint32_t>(r * r - d2)));
            // Light direction about (-0.55, -0.55, 0.63), in thousandths.
            int lit = (-550 * dx - 550 * dy + 630 * dz) / r;
            if (lit < 0) {
                lit = 0;
            }
            int level = (lit * (levels - 1) * 16 / 1000 + bayer[y & 3][x & 3]) / 16;
            if (stripes && ((dy * 7 + r * 8) / r) % 3 == 0 && level > 0) {
                level -= 1;
            }
            if (level >= levels) {
                level = levels - 1;
            }
            image.set(x, y, ramp[static_cast<size_t>(level)]);
        }
    }
}

// A flat tilted ring round a planet: the half behind it is drawn first, the
// front half after, by `front`.
void ring(Image& image, int cx, int cy, int rx, int ry, Rgb colour, bool front)
{
    for (int y = cy - ry - 2; y <= cy + ry + 2; ++y) {
        if ((y >= cy) != front) {
            continue;
        }
        for (int x = cx - rx - 2; x <= cx + rx + 2; ++x) {
            const int64_t dx = x - cx;
            const int64_t dy = y - cy;
            // Inside the ellipse band between 0.85 and 1.0 of its size.
            const int64_t e = dx * dx * ry * ry + dy * dy * rx * rx;
            const int64_t outer = int64_t(rx) * rx * ry * ry;
            if (e <= outer && e * 100 >= outer * 72) {
                image.set(x, y, e * 100 >= outer * 88 ? colour : shade(colour, 70));
            }
        }
    }
}

// A fireworks burst: dots flung out in a ring, brighter at the head.
void burst(Image& image, int cx, int cy, int r, Rgb colour, uint32_t seed)
{
    constexpr int rays = 14;
    for (int i = 0; i < rays; ++i) {
        const uint32_t phase = static_cast<uint32_t>(i) * (0xFFFFFFFFu / rays) + seed * 0x1000000u;
        const int32_t c = fixed::cosine(phase);
        const int32_t s = fixed::sine(phase);
        for (int step = r / 3; step <= r; ++step) {
            const int x = cx + static_cast<int>(int64_t(c) * step / fixed::one);
            const int y = cy + static_cast<int>(int64_t(s) * step / fixed::one) + step * step / (6 * r);
            const int strength = 60 + 196 * (step - r / 3) / (r - r / 3);
            if (step % 2 == 0 || step >= r - 1) {
                image.blend(x, y, colour, strength);
            }
        }
    }
    image.set(cx, cy, shade(colour, 60));
}

// A framed, darker panel that text sits on.
void panel(Image& image, int x, int y, int w, int h)
{
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            image.blend(i, j, panelFill, 200);
        }
    }
    image.frame(x, y, w, h, panelEdge);
    image.frame(x + 2, y + 2, w - 4, h - 4, shade(panelEdge, 50));
}

// Invader kinds by level, as the level screens present them.
struct Kind {
    const char* name;
    Rgb top, bottom;
};
const Kind kinds[sprites::invaderKinds] = {
    {"Violet drifters", {240, 190, 255}, {180, 90, 240}},
    {"Cyclops orbs", {200, 250, 255}, {60, 200, 220}},
    {"Amber raptors", {255, 228, 140}, {250, 140, 40}},
};

const char* const nativePrompt = "press any key or button";

void prompt(Image& image, int y, const std::string& text)
{
    font::drawCentred(image, centreX, y, text, body(goldTop, {255, 200, 90}));
}

void pressAnyKey(Image& image, int y)
{
    prompt(image, y, nativePrompt);
}

// The night-side horizon every screen shares, low enough to stay clear of
// the tank in play.
void groundLine(Image& image)
{
    horizon(image, 233, 700, {8, 18, 30}, {40, 96, 120});
}

Image background()
{
    Image image = space(0x0B17u, 14);
    groundLine(image);
    return image;
}

}  // namespace

Image welcome(const std::vector<ControlColumn>& columns, const std::string& promptText)
{
    Image image = space(0x3E1Cu, 22);
    const std::vector<Rgb> violet = {{22, 18, 50}, {60, 40, 96}, {110, 70, 150}, {170, 120, 200}, {220, 190, 240}};
    ring(image, 298, 24, 22, 5, {150, 130, 190}, false);
    planet(image, 298, 24, 13, violet, true);
    ring(image, 298, 24, 22, 5, {150, 130, 190}, true);
    groundLine(image);

    font::drawCentred(image, centreX, 12, "Orbitrax", title(5));

    // The cast: the three invader kinds and the mothership.
    const int y = 64;
    image.draw(sprites::invader(0, 0), 58, y + 4, 2);
    image.draw(sprites::invader(1, 0), 102, y + 4, 2);
    image.draw(sprites::invader(2, 0), 146, y + 4, 2);
    image.draw(sprites::mothership(0), 194, y + 2, 2);

    panel(image, 12, 104, 296, 92);
    const font::TextStyle heading = body(cyanTop, cyanBottom);
    const font::TextStyle key = body(goldTop, {255, 200, 90});
    const font::TextStyle plain = body();
    size_t rows = 0;
    for (const ControlColumn& column : columns) {
        rows = std::max(rows, column.rows.size());
    }
    // Up to four rows sit loosely in the panel; more sit closer together.
    const bool loose = rows <= 4;
    const int headingY = loose ? 112 : 110;
    const int firstRowY = loose ? 130 : 124;
    const int rowStep = loose ? 15 : 12;  // pixels
    for (const ControlColumn& column : columns) {
        font::drawText(image, column.x, headingY, column.heading, heading);
        for (size_t i = 0; i < column.rows.size(); ++i) {
            const int rowY = firstRowY + static_cast<int>(i) * rowStep;
            font::drawText(image, column.x, rowY, column.rows[i].control, key);
            font::drawText(image, column.actionX, rowY, column.rows[i].action, plain);
        }
    }
    prompt(image, 210, promptText);
    return image;
}

Image levelTitle(int level, const std::string& promptText)
{
    Image image = space(0x1E70u + static_cast<uint32_t>(level), 20);
    groundLine(image);
    const Kind& kind = kinds[level];
    font::drawCentred(image, centreX, 22, "Level " + std::to_string(level + 1), title(4));

    // The level's invaders, both marching frames, large.
    image.draw(sprites::invader(level, 0), centreX - 76, 72, 4);
    image.draw(sprites::invader(level, 1), centreX + 12, 72, 4);
    font::drawCentred(image, centreX, 134, kind.name, title(2, kind.top, kind.bottom));

    const int points = 10 * level + 10;
    const int bonus = 50 * level + 100;
    font::drawCentred(image, centreX, 162, std::to_string(points) + " points each", body());
    font::drawCentred(image, centreX, 176, "mothership " + std::to_string(bonus), body());
    image.draw(sprites::mothership(level), centreX - 16, 192);
    prompt(image, 214, promptText);
    return image;
}

namespace {

Image youWin()
{
    Image image = space(0x5EEDu, 22);
    burst(image, 66, 104, 26, {255, 220, 110}, 1);
    burst(image, 254, 96, 24, {140, 230, 255}, 2);
    burst(image, 184, 122, 16, {240, 150, 255}, 3);
    burst(image, 128, 128, 13, {150, 255, 160}, 4);
    groundLine(image);
    font::drawCentred(image, centreX, 20, "You win!", title(5));
    font::drawCentred(image, centreX, 160, "Every wave is beaten.", body());
    font::drawCentred(image, centreX, 174, "The orbit is safe again.", body());
    // The tank home behind its wall.
    image.draw(sprites::tank(), centreX - 16, 200, 2);
    for (int i = 0; i < 10; ++i) {
        image.draw(sprites::brick(0), centreX - 66 + i * 5, 210);
        image.draw(sprites::brick(0), centreX + 16 + i * 5, 210);
    }
    return image;
}

Image youLose()
{
    Image image = space(0xDEADu, 16, statusRows, {14, 2, 8}, {40, 8, 20});
    planet(image, centreX, 306, 120, {{30, 6, 12}, {70, 14, 20}, {120, 30, 30}, {170, 60, 40}}, false);
    font::drawCentred(image, centreX, 20, "Game over", title(5, redTop, redBottom));
    font::drawCentred(image, centreX, 72, "The invaders have taken the orbit.", body());
    image.draw(sprites::mothership(1), centreX - 32, 90, 2);
    for (int k = 0; k < sprites::invaderKinds; ++k) {
        image.draw(sprites::invader(k, k % 2), centreX - 96 + k * 80, 128, 2);
    }
    // The last tank, a smoking wreck on the planet's rim.
    image.draw(sprites::tank(), centreX - 16, 162, 2);
    image.draw(sprites::tankOverlay(5), centreX - 16, 162, 2);
    return image;
}

Image scoreScreen()
{
    Image image = space(0x5C03u, 18);
    groundLine(image);
    font::drawCentred(image, centreX, 18, "Orbitrax", title(3));
    // The game writes the score with its font at pen (100, 100): the first
    // digit's ink starts at (101, 101). The label sits above it, left-aligned
    // with it, on a panel that frames both.
    panel(image, 86, 62, 148, 54);
    font::drawText(image, 101, 74, "Final score", title(2, cyanTop, cyanBottom));
    image.fill(101, 93, 118, 1, panelEdge);
    font::drawCentred(image, centreX, 150, "Thanks for playing!", body());
    pressAnyKey(image, 210);
    return image;
}

Image credits()
{
    Image image = space(0xC4ED17u, 22);
    const std::vector<Rgb> teal = {{10, 30, 40}, {20, 70, 80}, {40, 120, 120}, {90, 180, 160}, {180, 240, 210}};
    planet(image, 44, 190, 30, teal, false);
    groundLine(image);
    font::drawCentred(image, centreX, 18, "Orbitrax", title(4));
    const font::TextStyle heading = body(cyanTop, cyanBottom);
    font::drawCentred(image, centreX, 64, "Game, pictures and sounds", heading);
    font::drawCentred(image, centreX, 78, "by the Orbitrax developers", body());
    font::drawCentred(image, centreX, 102, "Pixel font drawn by hand", heading);
    font::drawCentred(image, centreX, 116, "by the Orbitrax developers", body());
    for (int k = 0; k < sprites::invaderKinds; ++k) {
        image.draw(sprites::invader(k, 0), 108 + k * 40, 142, 1);
    }
    image.draw(sprites::mothership(2), centreX - 16, 166);
    font::drawCentred(image, centreX, 196, "Thanks for playing!", body(goldTop, {255, 200, 90}));
    return image;
}

}  // namespace

void writeAll(const std::string& bitmaps)
{
    auto save = [&bitmaps](const Image& image, const std::string& name) {
        if (!image.writeBmp(bitmaps + "/" + name)) {
            fail("cannot write " + bitmaps + "/" + name);
        }
    };
    save(background(), "invasionbackground.bmp");
    // Two columns of control and action, keyboard on the left.
    const std::vector<ControlColumn> controls = {
        {"Keyboard", 22, 126,
         {{"Left/Right arrows", "move"},
          {"Space", "fire"},
          {"E", "extra life"},
          {"Esc or Q", "quit"}}},
        {"Buttons", 206, 248,
         {{"1-3", "left"}, {"5-7", "right"}, {"10-15", "fire"}, {"9", "quit"}}}};
    save(welcome(controls, nativePrompt), "welcome.bmp");
    for (int level = 0; level < sprites::invaderKinds; ++level) {
        save(levelTitle(level, nativePrompt), "level" + std::to_string(level + 1) + ".bmp");
    }
    save(youWin(), "youwin.bmp");
    save(youLose(), "youlose.bmp");
    save(scoreScreen(), "scorescreen.bmp");
    save(credits(), "credits2.bmp");
}

}  // namespace screens
