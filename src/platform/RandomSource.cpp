// RandomSource: the production generator, the C library's rand.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/RandomSource.h"

#include <cstdlib>

namespace {
int libraryRand() { return std::rand(); }
}

RandomSource::NextFunction RandomSource::nextFunction = libraryRand;

void RandomSource::seed(unsigned seed)
{
    std::srand(seed);
}

void RandomSource::install(NextFunction next)
{
    nextFunction = next;
}

void RandomSource::restore()
{
    nextFunction = libraryRand;
}
