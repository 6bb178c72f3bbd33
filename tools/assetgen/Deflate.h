// Deflate: a small, deterministic zlib compressor for pictures that repeat their pixels and rows.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace deflate {

// A zlib stream of one block with the format's fixed codes. Each run is
// matched only against the bytes `pixelBytes` and `rowBytes` back, the
// previous pixel and the previous row, which is what a scaled-up picture
// repeats: the same bytes on every machine, and no compressor needed.
std::vector<uint8_t> zlibFixed(const std::vector<uint8_t>& raw, size_t pixelBytes, size_t rowBytes);

}  // namespace deflate
