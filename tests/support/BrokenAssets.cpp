// BrokenAssets: the folder of real files with one broken, and changing into it.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "support/BrokenAssets.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "support/Video.h"

namespace brokenassets {

// Assembles a game folder in which one asset is faulty and lets a test work inside it. The asset
// listing drives the linking of the real files, the damaged one is then put in the gap, and
// InFolder makes the result the working folder until it goes out of scope. Failed links and folder
// changes count as test failures but do not stop the test.
std::vector<std::string> realFiles(const std::string& folder)
{
    std::vector<std::string> files;
    if (DIR* dir = opendir((std::string(ORBITRAX_SOURCE_DIR) + "/" + folder).c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.') {
                files.push_back(folder + "/" + entry->d_name);
            }
        }
        closedir(dir);
    }
    return files;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Builds the folder: a link to every real file but the broken one, which is
// left out or written broken as `how` says. Returns the folder.
std::string brokenAssets(const Broken& broken)
{
    const std::string dir = testvideo::tempDir() + "/game";
    mkdir(dir.c_str(), 0700);
    for (const char* folder : {"bitmaps", "sounds"}) {
        mkdir((dir + "/" + folder).c_str(), 0700);
        for (const std::string& file : realFiles(folder)) {
            // The broken file must get no link: writeFile would follow it and truncate the real
            // file in the repository. The match is on the whole "folder/name" string.
            if (file != broken.file) {
                const std::string real = std::string(ORBITRAX_SOURCE_DIR) + "/" + file;
                EXPECT_EQ(symlink(real.c_str(), (dir + "/" + file).c_str()), 0) << file;
            }
        }
    }
    const std::string target = dir + "/" + broken.file;
    const std::string original = readFile(std::string(ORBITRAX_SOURCE_DIR) + "/" + broken.file);
    switch (broken.how) {
    case Breakage::missing: break;
    case Breakage::empty: writeFile(target, ""); break;
    case Breakage::truncated: writeFile(target, original.substr(0, original.size() / 2)); break;
    case Breakage::foreign: writeFile(target, "This is a note, not a picture or a sound.\n"); break;
    case Breakage::patched: {
        std::string bytes = original;
        for (const Patch& patch : broken.patches) {
            // Overwrites in place, so the length stays the same unless a patch runs past the end:
            // 4 bytes at offset 8 of a 10-byte file make it 12. An offset beyond the end throws.
            bytes.replace(patch.offset, patch.bytes.size(), patch.bytes);
        }
        writeFile(target, bytes);
        break;
    }
    case Breakage::replaced: writeFile(target, broken.patches.at(0).bytes); break;
    case Breakage::fifo: EXPECT_EQ(mkfifo(target.c_str(), 0600), 0); break;
    case Breakage::solid: {
        const std::string strip = testvideo::writeSolidBmp("solid.bmp", broken.solidWidth,
                                                           broken.solidHeight, 200, 200, 200);
        // rename works only within one filesystem, so the strip must be written on the same one as
        // the folder.
        EXPECT_EQ(rename(strip.c_str(), target.c_str()), 0);
        break;
    }
    }
    return dir;
}

std::string quoted(const char* file)
{
    return std::string("\"") + file + "\"";
}

InFolder::InFolder(const std::string& dir)
{
    char cwd[PATH_MAX];
    // Taken before the change of folder; if getcwd fails, "." makes the destructor stay where it
    // is. Nested objects must end in reverse order to get back to the start.
    previous = getcwd(cwd, sizeof cwd) ? cwd : ".";
    EXPECT_EQ(chdir(dir.c_str()), 0);
}

InFolder::~InFolder()
{
    EXPECT_EQ(chdir(previous.c_str()), 0);
}

}  // namespace brokenassets
