// BrowserScreens: welcome pictures listing the browser's keys, pad or touch controls; tap titles.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "BrowserScreens.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Fail.h"
#include "Image.h"
#include "Screens.h"
#include "Sprites.h"

namespace browser_screens {
namespace {

// Produces the browser's pictures as BMP files in two folders, one for keys and gamepad and one
// for touch. writeAll makes the folders first, then lets the screens functions compose each
// picture from columns of control names and actions, and passes the result to save. Any failure
// ends the program through fail, so pictures written before it stay on disk.
const char* const tapPrompt = "tap the picture to go on";

void save(const Image& image, const std::string& path)
{
    if (!image.writeBmp(path)) {
        fail("cannot write " + path);
    }
}

}  // namespace

void writeAll(const std::string& folder)
{
    // The error_code form keeps create_directories from throwing. Its value is not read: the
    // is_directory test below decides, so folders left from an earlier run are accepted.
    std::error_code error;
    std::filesystem::create_directories(folder + "/keys", error);
    std::filesystem::create_directories(folder + "/touch", error);
    if (!std::filesystem::is_directory(folder + "/keys") ||
        !std::filesystem::is_directory(folder + "/touch")) {
        fail("cannot create the folders under " + folder);
    }
    // The page's M mutes it; a gamepad's Start pauses, Back gives up.
    const std::vector<screens::ControlColumn> keys = {
        {"Keyboard", 22, 126,
         {{"Left/Right arrows", "move"},
          {"Space", "fire"},
          {"P", "pause"},
          {"M", "sound on/off"},
          {"E", "extra life"},
          {"Esc or Q", "quit"}}},
        {"Gamepad", 212, 258,
         {{"D-pad", "move"}, {"A B X Y", "fire"}, {"Start", "pause"}, {"Back", "quit"}}}};
    save(screens::welcome(keys, "press any key or button"), folder + "/keys/welcome.bmp");

    const std::vector<screens::ControlColumn> touch = {
        {"Touch controls", 36, 128,
         {{"Left/Right", "move"},
          {"FIRE", "fire, hold to keep firing"},
          {"PAUSE", "pause; tap to go on"},
          {"Mute", "sound on/off"},
          {"hold QUIT", "give up"}}}};
    save(screens::welcome(touch, tapPrompt), folder + "/touch/welcome.bmp");
    // Levels count from 0 here but from 1 in the file names, so level 0 goes to level1.bmp.
    for (int level = 0; level < sprites::invaderKinds; ++level) {
        save(screens::levelTitle(level, tapPrompt),
             folder + "/touch/level" + std::to_string(level + 1) + ".bmp");
    }
}

}  // namespace browser_screens
