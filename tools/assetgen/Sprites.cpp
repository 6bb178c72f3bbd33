// Sprites: pixel art for the tank, shots, bombs, bricks, invaders and mothership, and their sheets.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "Sprites.h"

#include <utility>
#include <vector>

#include "Fixed.h"

namespace sprites {
namespace {

// Tank: green armour, a lit gun tip, grey treads; 'b' is the cockpit window
// that the idle overlay lights.
const Palette tankInks = {
    {'W', {200, 255, 190}}, {'G', {72, 204, 104}}, {'g', {34, 124, 74}},
    {'b', {36, 72, 110}},   {'l', {150, 160, 172}}, {'d', {72, 78, 94}},
};
const std::vector<std::string> tankRows = {
    ".......WG.......",
    ".......WG.......",
    ".......Gg.......",
    ".....WGGGGg.....",
    "....WGGbbGGg....",
    "..WWGGGGGGGGGg..",
    ".WGGGGGGGGGGGGg.",
    "WGGGGGGGGGGGGGGg",
    "gGGGGGGGGGGGGGgg",
    ".gggggggggggggg.",
    ".ldldldldldldld.",
    "..dddddddddddd..",
};
// Where the cockpit window is, for the idle overlay.
constexpr int windowX = 7, windowY = 4;

// Explosion colours, from the white core outwards.
constexpr Rgb flashWhite = {255, 255, 224};
constexpr Rgb flashYellow = {255, 222, 96};
constexpr Rgb fireOrange = {255, 146, 40};
constexpr Rgb fireRed = {214, 58, 30};
constexpr Rgb emberRed = {150, 40, 24};
constexpr Rgb smokeGrey = {92, 84, 88};

// The tank shot: a short cyan-white bolt.
const Palette shotInks = {{'W', {236, 255, 255}}, {'C', {120, 228, 255}}, {'c', {48, 148, 224}}};
const std::vector<std::string> shotRows = {"WW", "WW", "CC", "CC", "cc", "cc"};

// The bomb: a plasma drop falling head first, its tail fading to red.
const Palette bombInks = {
    {'r', {176, 36, 44}}, {'o', {255, 110, 48}}, {'y', {255, 214, 80}}, {'W', {255, 255, 220}}};
const std::vector<std::string> bombRows = {".r.", ".o.", "ror", ".y.", "yWy", ".y."};

// Shield brick: sandstone courses in running bond. Joints fall at column 4
// in the even courses and column 1 in the odd ones, so ten bricks side by
// side read as one wall.
const Palette brickInks = {{'H', {236, 204, 144}}, {'B', {198, 152, 98}}, {'m', {116, 84, 62}}};
const std::vector<std::string> brickRows = {
    "HHHHm", "BBBBm", "mmmmm", "HmHHH", "BmBBB", "mmmmm",
    "HHHHm", "BBBBm", "mmmmm", "HmHHH", "BmBBB", "mmmmm",
};
constexpr Rgb brickScorched = {110, 72, 52};
constexpr Rgb rubbleLight = {150, 128, 104};
constexpr Rgb rubbleDark = {96, 80, 70};
// Pixels worn away after each number of hits, out of 60.
constexpr int brickWear[brickFrames] = {0, 6, 12, 19, 26, 34, 42, 48};

// Invader kinds, one per level: a violet jellyfish, a one-eyed teal orb and an
// amber raptor. Two marching frames each.
const Palette invaderInks[invaderKinds] = {
    {{'P', {196, 92, 240}}, {'p', {238, 172, 255}}, {'m', {118, 48, 170}}, {'W', {255, 255, 255}},
     {'k', {60, 16, 80}}},
    {{'C', {56, 206, 214}}, {'c', {22, 122, 150}}, {'h', {170, 250, 255}}, {'W', {255, 250, 228}},
     {'k', {20, 40, 60}}},
    {{'O', {250, 142, 40}}, {'o', {168, 64, 22}}, {'y', {255, 218, 104}}, {'R', {255, 52, 52}},
     {'k', {90, 20, 10}}},
};
const std::vector<std::string> invaderRows[invaderKinds][invaderFrames] = {
    {{
         "......pppp......",
         "....pPPPPPPm....",
         "...pPPPPPPPPm...",
         "..pPPWWPPWWPPm..",
         "..PPPWkPPWkPPm..",
         ".pPPPPPPPPPPPPm.",
         ".PmPPmPPPPmPPmP.",
         ".m..P..PP..P..m.",
         "..P..P.PP.P..P..",
         "..P..P.PP.P..P..",
         ".P..P..mm..P..P.",
         ".m..m......m..m.",
     },
     {
         "......pppp......",
         "....pPPPPPPm....",
         "...pPPPPPPPPm...",
         "..pPPWWPPWWPPm..",
         "..PPPWkPPWkPPm..",
         ".pPPPPPPPPPPPPm.",
         ".PmPPmPPPPmPPmP.",
         ".m..P..PP..P..m.",
         ".P..P..PP..P..P.",
         "..P..P.PP.P..P..",
         "..P..P.mm.P..P..",
         "...m..m..m..m...",
     }},
    {{
         ".....cCCCCc.....",
         "...cCChhCCCCc...",
         "..cChhCCCCCCCc..",
         ".cChCCWWWWCCCCc.",
         ".cCCCWWWWWWCCCc.",
         ".cCCCWkkWWWCCCc.",
         ".cCCCWkkWWWCCCc.",
         "..cCCCWWWWCCCc..",
         "...cCCCCCCCCc...",
         "..c.ccCccCcc.c..",
         ".c...c....c...c.",
         "c....c....c....c",
     },
     {
         ".....cCCCCc.....",
         "...cCChhCCCCc...",
         "..cChhCCCCCCCc..",
         ".cChCCWWWWCCCCc.",
         ".cCCCWWWWWWCCCc.",
         ".cCCCWWWkkWCCCc.",
         ".cCCCWWWkkWCCCc.",
         "..cCCCWWWWCCCc..",
         "...cCCCCCCCCc...",
         "...cccCccCccc...",
         "..c..c....c..c..",
         "..c...c..c...c..",
     }},
    {{
         "o..............o",
         "oo....yyyy....oo",
         ".oO..yOOOOO..Oo.",
         ".oOOOOOOOOOOOOo.",
         "..oOORROORROOo..",
         "...oORkOOkROo...",
         "....oOOOOOOo....",
         "....oOyOOyOo....",
         "...oO.oOOo.Oo...",
         "..oO...oo...Oo..",
         "..o..........o..",
         "................",
     },
     {
         "................",
         "......yyyy......",
         ".....yOOOOO.....",
         "..oOOOOOOOOOOo..",
         ".oOOORROORROOOo.",
         "oO.oORkOOkROo.Oo",
         "o...oOOOOOOo...o",
         "....oOyOOyOo....",
         "....oO.OO.Oo....",
         "...oO..oo..Oo...",
         "...o........o...",
         "................",
     }},
};

// Mothership: a crimson saucer under a glass dome. '1' to '4' are running
// lights, one of the four lit in each frame so the lights chase round; 'e'
// are engine vents that pulse.
const Palette mothershipInks = {
    {'c', {70, 150, 190}}, {'C', {130, 210, 240}}, {'W', {235, 255, 255}}, {'h', {255, 140, 160}},
    {'R', {218, 40, 76}},  {'r', {130, 20, 56}},   {'s', {84, 14, 44}},
};
const std::vector<std::string> mothershipRows = {
    "............cCCCCCCc............",
    "..........cCWWCCCCCCc...........",
    ".........cCWCCCCCCCCCCc.........",
    "......hhhhhhhhhhhhhhhhhhhh......",
    "...hhRRRRRRRRRRRRRRRRRRRRRRhh...",
    ".hRRRRRRRRRRRRRRRRRRRRRRRRRRRRh.",
    "hRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRh",
    "rR1RR2RR3RR4RR1RR2RR3RR4RR1RR2Rr",
    "rrRRRRRRRRRRRRRRRRRRRRRRRRRRRRrr",
    ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.",
    "....ssssssssssssssssssssssss....",
    "......sees............sees......",
    ".......ee..............ee.......",
    ".......ff..............ff.......",
};
constexpr int mothershipClearRows = 7;
constexpr Rgb lightOn = {255, 240, 120};
constexpr Rgb lightOff = {150, 70, 60};
constexpr Rgb ventBright = {255, 190, 90};
constexpr Rgb ventDim = {200, 100, 50};
constexpr Rgb ventFaint = {120, 56, 36};

}  // namespace

Image tank()
{
    return pixelArt(tankRows, tankInks);
}

Image tankOverlay(int frame)
{
    Image image(tankWidth, tankHeight);
    if (frame < 2) {
        // Idle: the cockpit window glows, brighter and softer in turn. Nothing
        // that could pass for damage.
        const Rgb glow = frame == 0 ? Rgb{150, 232, 255} : Rgb{90, 176, 232};
        image.set(windowX, windowY, glow);
        image.set(windowX + 1, windowY, glow);
        return image;
    }
    // Blast: 2 flash, 3 fireball, 4 breaking ring, 5 smoke and embers.
    // Distances are in half pixels from (7.5, 6.5), the middle of the hull.
    const int stage = frame - 2;
    constexpr int radius[4] = {9, 12, 16, 17};
    const int r = radius[stage];
    for (int y = 0; y < tankHeight; ++y) {
        for (int x = 0; x < tankWidth; ++x) {
            const int dx = 2 * x + 1 - tankWidth;
            const int dy = 2 * y + 1 - 2 * 7;
            const int d2 = dx * dx + dy * dy;
            const uint32_t n = fixed::hash(x, y, 0xB1A5u + static_cast<uint32_t>(stage));
            // A ragged edge: each pixel's reach varies by up to 3 half pixels.
            const int reach = r - static_cast<int>(n % (stage == 0 ? 2 : 4));
            if (d2 > reach * reach) {
                continue;
            }
            const int part = d2 * 100 / (r * r);  // 0 at the middle, 100 at the edge
            Rgb c = black;
            switch (stage) {
            case 0:
                c = part < 45 ? flashWhite : flashYellow;
                break;
            case 1:
                c = part < 15 ? flashWhite : part < 40 ? flashYellow : part < 75 ? fireOrange : fireRed;
                break;
            case 2:
                if (part < 20) {
                    c = (n >> 8) % 3 == 0 ? emberRed : black;
                } else {
                    c = part < 45 ? fireOrange : part < 75 ? fireRed : ((n >> 8) % 2 ? emberRed : black);
                }
                break;
            default:
                c = (n >> 8) % 7 == 0 ? fireOrange : (n >> 8) % 3 == 0 ? smokeGrey : black;
                break;
            }
            image.set(x, y, c);
        }
    }
    // The flash throws rays along the axes, broken up towards their ends.
    if (stage == 0) {
        for (int i = 0; i < tankWidth; ++i) {
            const int away = i < 8 ? 7 - i : i - 8;
            if (image.get(i, 6) == black && (away < 6 || away % 2 == 0)) {
                image.set(i, 6, flashYellow);
            }
        }
        for (int j = 0; j < tankHeight; ++j) {
            if (image.get(7, j) == black && j % 2 == 0) {
                image.set(7, j, flashYellow);
                image.set(8, j, flashYellow);
            }
        }
    }
    // Sparks thrown clear of the fireball.
    if (stage == 1 || stage == 2) {
        const int spread = stage == 1 ? 0 : 1;
        const int sparks[4][2] = {{1 - spread, 2 - spread}, {14 + spread, 1 - spread}, {0, 6}, {15, 5}};
        for (const auto& s : sparks) {
            image.set(s[0], s[1], flashYellow);
        }
    }
    return image;
}

Image shot()
{
    return pixelArt(shotRows, shotInks);
}

Image bomb()
{
    return pixelArt(bombRows, bombInks);
}

Image brick(int damage)
{
    const Image whole = pixelArt(brickRows, brickInks);
    if (damage == 0) {
        return whole;
    }
    // Every pixel gets a fixed place in the order of wear: upper rows first,
    // since bombs and invaders come from above, shuffled by a hash. Each
    // frame wears away the first brickWear[damage] pixels, so the holes only
    // ever grow from one frame to the next.
    struct Spot {
        int key, x, y;
    };
    std::vector<Spot> order;
    for (int y = 0; y < brickHeight; ++y) {
        for (int x = 0; x < brickWidth; ++x) {
            order.push_back({y * 2 + static_cast<int>(fixed::hash(x, y, 0x5A17u) % 30), x, y});
        }
    }
    for (size_t i = 1; i < order.size(); ++i) {  // stable insertion sort: plain and deterministic
        for (size_t j = i; j > 0 && order[j - 1].key > order[j].key; --j) {
            std::swap(order[j - 1], order[j]);
        }
    }
    Image image = whole;
    for (int i = 0; i < brickWear[damage]; ++i) {
        image.set(order[static_cast<size_t>(i)].x, order[static_cast<size_t>(i)].y, black);
    }
    const bool rubble = damage == brickFrames - 1;
    Image marked = image;
    for (int y = 0; y < brickHeight; ++y) {
        for (int x = 0; x < brickWidth; ++x) {
            if (image.get(x, y) == black) {
                continue;
            }
            if (rubble) {
                // Loose stones in two tones.
                marked.set(x, y, fixed::hash(x, y, 0x7B1Eu) % 2 ? rubbleLight : rubbleDark);
                continue;
            }
            // Scorch the rims of holes, so damage reads as damage, not as a pattern.
            // A hole beside a pixel counts only where stone was; above, always.
            auto holeAt = [&](int hx, int hy) {
                return whole.inside(hx, hy) && image.get(hx, hy) == black && whole.get(hx, hy) != black;
            };
            const bool rim = (y > 0 && image.get(x, y - 1) == black) || holeAt(x - 1, y) || holeAt(x + 1, y);
            if (rim) {
                marked.set(x, y, brickScorched);
            }
        }
    }
    return marked;
}

Image invader(int kind, int frame)
{
    return pixelArt(invaderRows[kind][frame], invaderInks[kind]);
}

Image mothership(int frame)
{
    Palette inks = mothershipInks;
    const char lights[mothershipFrames] = {'1', '2', '3', '4'};
    for (int i = 0; i < mothershipFrames; ++i) {
        inks.push_back({lights[i], i == frame ? lightOn : lightOff});
    }
    inks.push_back({'e', frame % 2 == 0 ? ventBright : ventDim});
    inks.push_back({'f', frame % 2 == 0 ? ventDim : ventFaint});
    return pixelArt(mothershipRows, inks);
}

void writeAll(const std::string& bitmaps)
{
    auto save = [&bitmaps](const Image& image, const char* name) {
        if (!image.writeBmp(bitmaps + "/" + name)) {
            fail(std::string("cannot write ") + bitmaps + "/" + name);
        }
    };
    auto frames = [](int count, auto make) {
        std::vector<Image> all;
        for (int i = 0; i < count; ++i) {
            all.push_back(make(i));
        }
        return strip(all);
    };
    save(tank(), "tank.bmp");
    save(frames(explosionFrames, tankOverlay), "damage2.bmp");
    save(shot(), "laserblast.bmp");
    save(bomb(), "bomb.bmp");
    save(frames(brickFrames, brick), "shieldelement.bmp");
    const char* invaderFiles[invaderKinds] = {"invader11.bmp", "invader12.bmp", "invader13.bmp"};
    for (int kind = 0; kind < invaderKinds; ++kind) {
        save(frames(invaderFrames, [kind](int f) { return invader(kind, f); }), invaderFiles[kind]);
    }
    // The game draws the mothership from y 5 and the status text over rows 1
    // to 11; clear rows on top of each frame keep the saucer below the text.
    save(frames(mothershipFrames,
                [](int f) {
                    const Image art = mothership(f);
                    Image frame(art.width(), mothershipClearRows + art.height());
                    frame.draw(art, 0, mothershipClearRows);
                    return frame;
                }),
         "mothership2.bmp");
}

}  // namespace sprites
