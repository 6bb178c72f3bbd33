/* console-state: prints the board's text console as a player would meet it: the terminal showing, its mode, its keyboard's mode, and whether terminals can be switched. */
/* SPDX-FileCopyrightText: 2026 The Orbitrax developers */
/* SPDX-License-Identifier: Zlib */
/*
 * Usage: console-state [mode]
 *
 * Prints one line:
 *   terminal N mode text|graphics keyboard raw|mediumraw|xlate|unicode|off switching yes|no
 * With "mode" it prints only the mode of the terminal showing and tries no
 * switch, for polling while the game runs. "switching" tells whether the
 * showing terminal gives way to another one and back, as a key press of
 * Alt+F2 would ask; the framebuffer driver locks switching while it draws.
 */
#include <fcntl.h>
#include <linux/kd.h>
#include <linux/vt.h>
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

static int showing(int console)
{
    struct vt_stat state;
    return ioctl(console, VT_GETSTATE, &state) == 0 ? state.v_active : 0;
}

/* Asks for terminal `number` and waits up to a second for it to show. */
static int switch_to(int console, int number)
{
    const struct timespec step = {0, 10 * 1000 * 1000};
    ioctl(console, VT_ACTIVATE, number);
    for (int tries = 0; tries < 100; ++tries) {
        if (showing(console) == number) {
            return 1;
        }
        nanosleep(&step, NULL);
    }
    return 0;
}

static const char *keyboard_name(int mode)
{
    switch (mode) {
    case K_RAW: return "raw";
    case K_MEDIUMRAW: return "mediumraw";
    case K_XLATE: return "xlate";
    case K_UNICODE: return "unicode";
    case K_OFF: return "off";
    default: return "unknown";
    }
}

int main(int argc, char **argv)
{
    int console = open("/dev/tty0", O_RDWR | O_NOCTTY);
    if (console < 0) {
        perror("console-state: /dev/tty0");
        return 1;
    }
    int number = showing(console);
    char path[32];
    snprintf(path, sizeof path, "/dev/tty%d", number);
    int terminal = open(path, O_RDWR | O_NOCTTY);
    int mode = -1;
    int keyboard = -1;
    if (terminal < 0 || ioctl(terminal, KDGETMODE, &mode) != 0 ||
        ioctl(terminal, KDGKBMODE, &keyboard) != 0) {
        perror("console-state: terminal");
        return 1;
    }
    const char *mode_name = mode == KD_TEXT ? "text" : mode == KD_GRAPHICS ? "graphics" : "other";
    if (argc > 1 && strcmp(argv[1], "mode") == 0) {
        printf("%s\n", mode_name);
        return 0;
    }
    int other = number == 1 ? 2 : 1;
    int switched = switch_to(console, other) && switch_to(console, number);
    printf("terminal %d mode %s keyboard %s switching %s\n", number, mode_name,
           keyboard_name(keyboard), switched ? "yes" : "no");
    return 0;
}
