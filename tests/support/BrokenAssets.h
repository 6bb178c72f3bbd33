// BrokenAssets: a working folder of the real pictures and sounds with one file broken, for tests.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace brokenassets {

enum class Breakage { missing, empty, truncated, foreign, solid, patched, replaced, fifo };

// Bytes written over the real file at an offset, for Breakage::patched; for
// Breakage::replaced, the one patch's bytes are the whole file.
struct Patch {
    size_t offset;
    std::string bytes;
};

struct Broken {
    const char* file;  // below the repository root, e.g. "bitmaps/tank.bmp"
    Breakage how;
    int solidWidth = 0;  // pixels, for a solid picture in place of the real one
    int solidHeight = 12;
    std::vector<Patch> patches = {};
};

// Builds the folder: a link to every real file but the broken one, which is
// left out or written broken as `how` says. Returns the folder.
std::string brokenAssets(const Broken& broken);

// The files of the repository's `folder` ("bitmaps", "sounds"), each as "folder/name".
std::vector<std::string> realFiles(const std::string& folder);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// The file's name in the quotes the program's messages put around it.
std::string quoted(const char* file);

// Changes into `dir` for its lifetime, then back.
class InFolder {
public:
    explicit InFolder(const std::string& dir);
    ~InFolder();

private:
    std::string previous;
};

}  // namespace brokenassets
