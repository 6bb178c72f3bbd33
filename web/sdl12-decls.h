// sdl12-decls.h: SDL 1.2 calls the browser's SDL library provides but its headers do not declare.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once
#include <SDL.h>
#ifdef __cplusplus
extern "C" {
#endif
// The keyboard's state, indexed by key symbol.
Uint8* SDL_GetKeyState(int* numkeys);
#ifdef __cplusplus
}
#endif
