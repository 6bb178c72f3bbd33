/* gpio-server: the emulated board's button device, /dev/GPIO served from user space through CUSE. */
/* SPDX-FileCopyrightText: 2026 The Orbitrax developers */
/* SPDX-License-Identifier: Zlib */
/*
 * Usage: gpio-server repeat|eagain CHANNEL
 *
 * The button word is set from outside the board: each line read from CHANNEL
 * (a serial port wired to the host) holds one word in hexadecimal. A 4-byte
 * read of /dev/GPIO returns the word in native byte order, the way the
 * handheld's kernel driver does. Two kinds of device are offered:
 *   repeat  every read returns the current word;
 *   eagain  a read returns the word only when it changed since the last read
 *           on that open file, and fails with EAGAIN otherwise; poll() tells
 *           which, and wakes a waiting caller when the word changes.
 * Nothing here ever waits on the reader: a read is answered at once.
 */
#define FUSE_USE_VERSION 31
#include <cuse_lowlevel.h>
#include <fuse_lowlevel.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static uint32_t word;          /* the buttons held now */
static uint32_t generation;    /* bumped on every change of the word */
static int eagainMode;
static struct fuse_pollhandle* waiting; /* the last poller to wake on a change */

/* Per open file: the generation its last read delivered, plus one (0: none yet). */
struct openState {
    uint32_t seen;
};

static void gpioOpen(fuse_req_t req, struct fuse_file_info* fi)
{
    struct openState* state = calloc(1, sizeof *state);
    if (!state) {
        fuse_reply_err(req, ENOMEM);
        return;
    }
    fi->fh = (uintptr_t)state;
    fi->direct_io = 1;
    fi->nonseekable = 1;
    fuse_reply_open(req, fi);
}

static void gpioRelease(fuse_req_t req, struct fuse_file_info* fi)
{
    free((void*)(uintptr_t)fi->fh);
    fuse_reply_err(req, 0);
}

static void gpioRead(fuse_req_t req, size_t size, off_t off, struct fuse_file_info* fi)
{
    (void)off;
    struct openState* state = (struct openState*)(uintptr_t)fi->fh;
    pthread_mutex_lock(&lock);
    const uint32_t now = word;
    const uint32_t current = generation + 1;
    const int unchanged = eagainMode && state->seen == current;
    state->seen = current;
    pthread_mutex_unlock(&lock);
    if (unchanged) {
        fuse_reply_err(req, EAGAIN);
        return;
    }
    fuse_reply_buf(req, (const char*)&now, size < sizeof now ? size : sizeof now);
}

static void gpioWrite(fuse_req_t req, const char* buf, size_t size, off_t off,
                      struct fuse_file_info* fi)
{
    (void)buf, (void)off, (void)fi;
    /* Opened read-write, as on the handheld; writes are taken and dropped. */
    fuse_reply_write(req, size);
}

static void gpioPoll(fuse_req_t req, struct fuse_file_info* fi, struct fuse_pollhandle* ph)
{
    struct openState* state = (struct openState*)(uintptr_t)fi->fh;
    pthread_mutex_lock(&lock);
    const int ready = !eagainMode || state->seen != generation + 1;
    if (ph) {
        if (waiting) {
            fuse_pollhandle_destroy(waiting);
        }
        waiting = ph;
    }
    pthread_mutex_unlock(&lock);
    fuse_reply_poll(req, ready ? (POLLIN | POLLRDNORM) : 0);
}

/* Reads words from the host's serial line for as long as the board runs. */
static void* readChannel(void* path)
{
    const int fd = open((const char*)path, O_RDONLY | O_NOCTTY);
    if (fd < 0) {
        perror("gpio-server: channel");
        return NULL;
    }
    struct termios raw;
    if (tcgetattr(fd, &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(fd, TCSANOW, &raw);
    }
    char line[32];
    size_t length = 0;
    char c;
    while (read(fd, &c, 1) == 1) {
        if (c != '\n' && c != '\r') {
            if (length + 1 < sizeof line) {
                line[length++] = c;
            }
            continue;
        }
        if (length == 0) {
            continue;
        }
        line[length] = '\0';
        length = 0;
        const uint32_t value = (uint32_t)strtoul(line, NULL, 16);
        pthread_mutex_lock(&lock);
        if (value != word) {
            word = value;
            ++generation;
            if (waiting) {
                fuse_lowlevel_notify_poll(waiting);
                fuse_pollhandle_destroy(waiting);
                waiting = NULL;
            }
        }
        pthread_mutex_unlock(&lock);
        fprintf(stderr, "gpio-server: word %08x\n", value);
    }
    return NULL;
}

int main(int argc, char** argv)
{
    if (argc != 3 || (strcmp(argv[1], "repeat") != 0 && strcmp(argv[1], "eagain") != 0)) {
        fprintf(stderr, "usage: %s repeat|eagain CHANNEL\n", argv[0]);
        return 2;
    }
    eagainMode = strcmp(argv[1], "eagain") == 0;
    pthread_t reader;
    if (pthread_create(&reader, NULL, readChannel, argv[2]) != 0) {
        return 1;
    }

    const char* deviceInfo[] = {"DEVNAME=GPIO"};
    struct cuse_info info;
    memset(&info, 0, sizeof info);
    info.dev_info_argc = 1;
    info.dev_info_argv = deviceInfo;
    info.flags = CUSE_UNRESTRICTED_IOCTL;

    struct cuse_lowlevel_ops ops;
    memset(&ops, 0, sizeof ops);
    ops.open = gpioOpen;
    ops.release = gpioRelease;
    ops.read = gpioRead;
    ops.write = gpioWrite;
    ops.poll = gpioPoll;

    /* Foreground and single-threaded: every request is answered at once. */
    char* fuseArgs[] = {argv[0], "-f", "-s", NULL};
    return cuse_lowlevel_main(3, fuseArgs, &info, &ops, NULL);
}
