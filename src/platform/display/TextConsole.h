// TextConsole: the text console the framebuffer driver takes, given back on an abrupt end.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

// On the framebuffer console the media layer switches the virtual terminal
// to graphics mode, its keyboard to raw key codes and its line discipline to
// raw input, locks terminal switching, and changes the framebuffer's mode.
// It puts all of that back only in its own shut-down. A process that ends
// without it (the quit watchdog, a second quit signal) would leave a dark
// console that takes no typing, so this keeps what is needed to put it back.
class TextConsole {
public:
    // Notes which virtual terminal the media layer will take. Called before
    // the media layer starts its video.
    static void noteBeforeVideo();

    // When the running video driver is the framebuffer console, reads the
    // terminal's and the framebuffer's settings before the video mode
    // changes them, and keeps both devices open for giveBack(). Called
    // after the media layer started its video and before the video mode is
    // set. Does nothing for any other driver.
    static void keepIfTaken();

    // Puts back text mode, the keyboard's mode, the terminal's settings,
    // terminal switching, the terminal that was showing, and the
    // framebuffer's mode, as the media layer's shut-down would. Only
    // async-signal-safe calls, so a signal handler may call it just before
    // the process ends. Does nothing when nothing was kept.
    static void giveBack();
};
