// main: the program's entry point; everything else lives in the library.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "app/Orbitrax.h"

int main(int, char**)
{
    return runOrbitrax();
}
