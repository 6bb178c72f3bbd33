// TextConsole: the terminal and framebuffer settings read before the mode is set, put back.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/display/TextConsole.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <linux/fb.h>
#include <linux/kd.h>
#include <linux/vt.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "platform/display/VideoDriver.h"

namespace {

// The first free virtual terminal before the video started; 0 when unknown.
int freeTerminal = 0;

// What the media layer changes, as it was. Written once before the video
// mode is set, read by giveBack() in a signal handler: `kept` is set last.
int terminal = -1;
int keyboardMode = 0;
termios terminalSettings = {};
int shownTerminal = 0;  // the terminal showing before, 1 and up; 0 when unknown
int framebuffer = -1;
fb_var_screeninfo framebufferMode = {};
volatile std::sig_atomic_t kept = 0;

}  // namespace

void TextConsole::noteBeforeVideo()
{
    // The media layer asks the console the same question and, when it runs
    // as root, takes the answer; it stays free until the media layer opens it.
    int console = -1;
    for (const char* path : {"/dev/tty0", "/dev/vc/0"}) {
        if (console < 0) {
            console = open(path, O_WRONLY | O_CLOEXEC);
        }
    }
    int number = 0;
    if (ioctl(console >= 0 ? console : STDIN_FILENO, VT_OPENQRY, &number) == 0) {
        freeTerminal = number;
    }
    if (console >= 0) {
        close(console);
    }
}

void TextConsole::keepIfTaken()
{
    if (kept || !VideoDriver::takesTextConsole()) {
        return;
    }
    // The terminal the media layer chose: as root the free one, otherwise
    // the program's own.
    int opened = -1;
    if (geteuid() == 0 && freeTerminal > 0) {
        for (const char* pattern : {"/dev/vc/%d", "/dev/tty%d"}) {
            char path[24];
            std::snprintf(path, sizeof path, pattern, freeTerminal);
            if (opened < 0) {
                opened = open(path, O_RDWR | O_NOCTTY | O_CLOEXEC);
            }
        }
    }
    if (opened < 0) {
        opened = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    if (opened < 0) {
        return;
    }
    vt_stat state = {};
    if (ioctl(opened, KDGKBMODE, &keyboardMode) != 0 || tcgetattr(opened, &terminalSettings) != 0) {
        close(opened);
        return;
    }
    if (ioctl(opened, VT_GETSTATE, &state) == 0) {
        shownTerminal = state.v_active;
    }
    terminal = opened;

    const char* device = std::getenv("SDL_FBDEV");
    const int screen = open(device && *device ? device : "/dev/fb0", O_RDWR | O_CLOEXEC);
    if (screen >= 0 && ioctl(screen, FBIOGET_VSCREENINFO, &framebufferMode) == 0) {
        framebuffer = screen;
    } else if (screen >= 0) {
        close(screen);
    }
    kept = 1;
}

void TextConsole::giveBack()
{
    if (!kept) {
        return;
    }
    // In the media layer's own order: the screen's mode, then the terminal.
    if (framebuffer >= 0) {
        ioctl(framebuffer, FBIOPUT_VSCREENINFO, &framebufferMode);
    }
    ioctl(terminal, KDSETMODE, KD_TEXT);
    ioctl(terminal, KDSKBMODE, keyboardMode);
    // Never waits for output to drain, as the watchdog must not: the key
    // codes typed meanwhile are dropped, the settings apply at once.
    tcflush(terminal, TCIFLUSH);
    tcsetattr(terminal, TCSANOW, &terminalSettings);
    ioctl(terminal, VT_UNLOCKSWITCH, 1);
    if (shownTerminal > 0) {
        ioctl(terminal, VT_ACTIVATE, shownTerminal);
    }
}

#else

// Elsewhere no driver takes over a text console.
void TextConsole::noteBeforeVideo() {}
void TextConsole::keepIfTaken() {}
void TextConsole::giveBack() {}

#endif
