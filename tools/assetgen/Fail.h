// Fail: stops the generator with a message, for mistakes in its own data and unwritable files.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void fail(const std::string& message)
{
    std::fprintf(stderr, "orbitrax-assetgen: %s\n", message.c_str());
    std::exit(1);
}
