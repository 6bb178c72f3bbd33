// AssetFile: reads a picture, sound or table file whole, refusing anything but a regular file.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstddef>
#include <string>

class AssetFile {
public:
    // Reads the file at `path` into `bytes`. A FIFO, device or folder is
    // refused without blocking (opening a FIFO for reading would wait for a
    // writer), and so is a file larger than `maxBytes`. On failure returns
    // false and says why in `reason`.
    static bool read(const char* path, std::size_t maxBytes, std::string& bytes,
                     std::string& reason);
};
