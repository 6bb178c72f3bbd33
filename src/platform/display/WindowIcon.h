// WindowIcon: the compiled-in window icon, set as a surface and mask before the window opens.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

// The icon is the one installed with the desktop entry, so the window shows
// the same picture as the menus.
class WindowIcon {
public:
    // Sets the icon for the window to come; it only takes when set before the
    // mode. Does nothing when the compiled-in picture cannot be read.
    static void set();
};
