/* marks: preloaded into the game or the probe under the counting plugin; marks main, the media layer's start and the flips, and ends the run. */
/* SPDX-FileCopyrightText: 2026 The Orbitrax developers */
/* SPDX-License-Identifier: Zlib */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

/*
 * A mark is the write system call (-1, NULL, markBase + N), refused by the kernel at once, which
 * the plugin (icount.c) turns into a line with the instruction count. Marks:
 *   1 main begins
 *   2/3 SDL_Init begins/returns, 4/5 Mix_OpenAudio, 6/7 SDL_SetVideoMode
 *   8/9 SDL_Flip begins/returns
 *   10 onwards: set by the program itself (the probe, the level frames)
 * ICOUNT_FLIPS (default 1) is the number of flips after which the run ends.
 * SDL's types are left opaque: this library links nothing but the C library.
 */
static const unsigned markBase = 0x1c0a7000u;

static void mark(unsigned n)
{
    if (syscall(SYS_write, -1, NULL, markBase + n) != -1) {
        _exit(4);
    }
}

typedef int (*MainFunction)(int, char **, char **);
typedef int (*StartFunction)(MainFunction, int, char **, void (*)(void), void (*)(void),
                             void (*)(void), void *);
static MainFunction realMain;
static int (*realInit)(unsigned);
static int (*realOpenAudio)(int, unsigned short, int, int);
static void *(*realSetVideoMode)(int, int, int, unsigned);
static int (*realFlip)(void *);
static int flipsLeft = 1;

/* Looked up before main, so that the look-ups land in the loader's share, the same for every program. */
__attribute__((constructor)) static void findReal(void)
{
    realInit = (int (*)(unsigned))dlsym(RTLD_NEXT, "SDL_Init");
    realOpenAudio = (int (*)(int, unsigned short, int, int))dlsym(RTLD_NEXT, "Mix_OpenAudio");
    realSetVideoMode = (void *(*)(int, int, int, unsigned))dlsym(RTLD_NEXT, "SDL_SetVideoMode");
    realFlip = (int (*)(void *))dlsym(RTLD_NEXT, "SDL_Flip");
    const char *flips = getenv("ICOUNT_FLIPS");
    if (flips) {
        flipsLeft = atoi(flips);
    }
}

static int markedMain(int argc, char **argv, char **env)
{
    mark(1);
    return realMain(argc, argv, env);
}

int __libc_start_main(MainFunction main, int argc, char **argv, void (*init)(void),
                      void (*fini)(void), void (*rtldFini)(void), void *stackEnd)
{
    StartFunction realStart = (StartFunction)dlsym(RTLD_NEXT, "__libc_start_main");
    realMain = main;
    return realStart(markedMain, argc, argv, init, fini, rtldFini, stackEnd);
}

int SDL_Init(unsigned flags)
{
    mark(2);
    const int result = realInit(flags);
    mark(3);
    return result;
}

int Mix_OpenAudio(int frequency, unsigned short format, int channels, int chunkSize)
{
    mark(4);
    const int result = realOpenAudio(frequency, format, channels, chunkSize);
    mark(5);
    return result;
}

void *SDL_SetVideoMode(int width, int height, int bitsPerPixel, unsigned flags)
{
    mark(6);
    void *result = realSetVideoMode(width, height, bitsPerPixel, flags);
    mark(7);
    return result;
}

int SDL_Flip(void *screen)
{
    mark(8);
    const int result = realFlip(screen);
    mark(9);
    if (--flipsLeft <= 0) {
        _exit(result == 0 ? 0 : 3);
    }
    return result;
}
