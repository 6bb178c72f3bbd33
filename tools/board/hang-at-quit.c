/* hang-at-quit: a preloaded shim whose media shut-down never returns, as a display or device that stopped answering would hold it. */
/* SPDX-FileCopyrightText: 2026 The Orbitrax developers */
/* SPDX-License-Identifier: Zlib */
/*
 * Loaded with LD_PRELOAD, it takes the place of SDL_Quit and waits there for
 * good, so the program's clean way out after a quit signal never ends and
 * only its quit watchdog or a second signal can end it, without the media
 * layer's own shut-down. Signals still reach the program while it waits.
 */
#include <unistd.h>

void SDL_Quit(void)
{
    for (;;) {
        pause();
    }
}
