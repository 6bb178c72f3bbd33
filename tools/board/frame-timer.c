/* frame-timer: a preloaded shim that measures the game's frames on the emulated board from outside the program. */
/* SPDX-FileCopyrightText: 2026 The Orbitrax developers */
/* SPDX-License-Identifier: Zlib */
/*
 * Loaded with LD_PRELOAD, it wraps SDL_Flip, SDL_PollEvent, and read() and
 * poll() on the button device, and every two seconds writes one line to
 * standard error:
 *
 *   frame-timer: fps=F frame=MS flip=MS poll=MS gpio-read=MS reads=N
 *                gpio-poll=MS polls=N draw=MS rss=KB hwm=KB
 *
 * as means over those two seconds: frame is the time from one flip's start
 * to the next, flip the time inside SDL_Flip, poll the time inside
 * SDL_PollEvent, all per frame; gpio-read is the time of one read() of
 * /dev/GPIO and reads their number in the two seconds, gpio-poll and polls
 * the same for poll() on it; draw is what is left of a frame without flip,
 * poll and the button device (the game's step and its drawing, plus any
 * pause the loop takes); rss and hwm are the process's resident size now
 * and at its peak so far, from /proc/self/status.
 *
 * It also spares SDL's framebuffer console a slow start: SDL reads every
 * entry of every keymap table with one ioctl each, 65,536 in all, which takes
 * seconds on an emulated board. Once the kernel has said that a table is not
 * allocated (K_NOSUCHMAP for its first entry), the shim answers for the rest
 * of the table itself with K_HOLE, exactly what the kernel would have said.
 */
#define _GNU_SOURCE
#include <SDL/SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/kd.h>
#include <linux/keyboard.h>
#include <poll.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

static int gpioFd = -1;
static double windowStart, lastFlipStart;
static unsigned frames, reads, polls;
static double flipTime, pollTime, readTime, devicePollTime, frameTime;
static unsigned char missingTable[256];

static double nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* A "Name:   N kB" line of /proc/self/status, in kB; 0 when it cannot be read. */
static long statusKb(const char* name)
{
    FILE* status = fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[128];
    long kb = 0;
    const size_t length = strlen(name);
    while (fgets(line, sizeof line, status)) {
        if (strncmp(line, name, length) == 0 && line[length] == ':') {
            sscanf(line + length + 1, "%ld", &kb);
            break;
        }
    }
    fclose(status);
    return kb;
}

static void report(double now)
{
    if (windowStart == 0) {
        windowStart = now;
        return;
    }
    if (now - windowStart < 2000 || frames == 0) {
        return;
    }
    const double perFrame = frames > 0 ? 1.0 / frames : 0;
    fprintf(stderr,
            "frame-timer: fps=%.1f frame=%.2f flip=%.2f poll=%.2f gpio-read=%.3f reads=%u "
            "gpio-poll=%.3f polls=%u draw=%.2f rss=%ld hwm=%ld\n",
            frames * 1000.0 / (now - windowStart), frameTime * perFrame, flipTime * perFrame,
            pollTime * perFrame, reads ? readTime / reads : 0.0, reads,
            polls ? devicePollTime / polls : 0.0, polls,
            (frameTime - flipTime - pollTime - readTime - devicePollTime) * perFrame,
            statusKb("VmRSS"), statusKb("VmHWM"));
    windowStart = now;
    frames = reads = polls = 0;
    flipTime = pollTime = readTime = devicePollTime = frameTime = 0;
}

int SDL_Flip(SDL_Surface* screen)
{
    static int (*real)(SDL_Surface*);
    if (!real) real = (int (*)(SDL_Surface*))dlsym(RTLD_NEXT, "SDL_Flip");
    const double start = nowMs();
    const int result = real(screen);
    const double end = nowMs();
    if (lastFlipStart != 0) {
        frameTime += start - lastFlipStart;
        ++frames;
        flipTime += end - start;
    }
    lastFlipStart = start;
    report(end);
    return result;
}

int SDL_PollEvent(SDL_Event* event)
{
    static int (*real)(SDL_Event*);
    if (!real) real = (int (*)(SDL_Event*))dlsym(RTLD_NEXT, "SDL_PollEvent");
    const double start = nowMs();
    const int result = real(event);
    pollTime += nowMs() - start;
    return result;
}

static int openAndNote(int (*real)(const char*, int, ...), const char* path, int flags,
                       mode_t mode)
{
    if (!real) return -1;
    const int fd = real(path, flags, mode);
    if (fd >= 0 && strcmp(path, "/dev/GPIO") == 0) gpioFd = fd;
    return fd;
}

int open(const char* path, int flags, ...)
{
    static int (*real)(const char*, int, ...);
    if (!real) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openAndNote(real, path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    static int (*real)(const char*, int, ...);
    if (!real) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openAndNote(real, path, flags, mode);
}

ssize_t read(int fd, void* buffer, size_t size)
{
    static ssize_t (*real)(int, void*, size_t);
    if (!real) real = (ssize_t (*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
    if (fd != gpioFd || fd < 0) return real(fd, buffer, size);
    const double start = nowMs();
    const ssize_t result = real(fd, buffer, size);
    readTime += nowMs() - start;
    ++reads;
    return result;
}

int poll(struct pollfd* fds, nfds_t count, int timeout)
{
    static int (*real)(struct pollfd*, nfds_t, int);
    if (!real) real = (int (*)(struct pollfd*, nfds_t, int))dlsym(RTLD_NEXT, "poll");
    if (count != 1 || gpioFd < 0 || fds[0].fd != gpioFd) return real(fds, count, timeout);
    const double start = nowMs();
    const int result = real(fds, count, timeout);
    devicePollTime += nowMs() - start;
    ++polls;
    return result;
}

int close(int fd)
{
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "close");
    if (fd == gpioFd) gpioFd = -1;
    return real(fd);
}

int ioctl(int fd, unsigned long request, ...)
{
    static int (*real)(int, unsigned long, ...);
    if (!real) real = (int (*)(int, unsigned long, ...))dlsym(RTLD_NEXT, "ioctl");
    va_list args;
    va_start(args, request);
    void* argument = va_arg(args, void*);
    va_end(args);
    if (request == KDGKBENT) {
        struct kbentry* entry = argument;
        if (missingTable[entry->kb_table] && entry->kb_index != 0) {
            entry->kb_value = K_HOLE;
            return 0;
        }
        const int result = real(fd, request, argument);
        if (result == 0 && entry->kb_value == K_NOSUCHMAP) missingTable[entry->kb_table] = 1;
        return result;
    }
    return real(fd, request, argument);
}
