// RandomSource: the one place where the program seeds and draws random numbers.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

// The production generator is the C library's srand and rand, seeded once at
// start-up. A test installs a scripted draw so that bomb drops and mothership
// crossings happen exactly when it wants them; the order of the draws in a
// frame is part of the game, since it decides what a seed plays.
class RandomSource {
public:
    using NextFunction = int (*)();

    static void seed(unsigned seed);
    // A value from 0 to RAND_MAX.
    static int next() { return nextFunction(); }

    static void install(NextFunction next);
    static void restore();

private:
    static NextFunction nextFunction;
};
