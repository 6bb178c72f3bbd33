/* probe: the least a program can do to show the welcome picture on the device; the reference for the game's start-up and frame counts. */
/* SPDX-FileCopyrightText: 2026 The Orbitrax developers */
/* SPDX-License-Identifier: Zlib */
#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/syscall.h>
#include <unistd.h>

/*
 * Started from the bundle's folder like the game: the media layer as the game
 * starts it (audio, video and joystick; the mixer at 22050 Hz, stereo,
 * 128-frame buffers; a 320x240 mode at 16 bits with SDL_ANYFORMAT), then the
 * welcome picture loaded, converted to the screen's format, blitted and
 * flipped, three times. Marks 10 and 11 (see marks.c) close each blit and
 * flip; the preloaded marks library ends the run at the flip ICOUNT_FLIPS asks
 * for.
 */
static const unsigned markBase = 0x1c0a7000u;

static void mark(unsigned n)
{
    if (syscall(SYS_write, -1, NULL, markBase + n) != -1) {
        _exit(4);
    }
}

int main(void)
{
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0) {
        return 1;
    }
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128) != 0) {
        return 1;
    }
    SDL_Surface *screen = SDL_SetVideoMode(320, 240, 16, SDL_ANYFORMAT);
    SDL_Surface *loaded = SDL_LoadBMP("bitmaps/welcome.bmp");
    if (!screen || !loaded) {
        return 1;
    }
    SDL_Surface *picture = SDL_ConvertSurface(loaded, screen->format, SDL_SWSURFACE);
    if (!picture) {
        return 1;
    }
    for (int frame = 0; frame < 3; ++frame) {
        mark(10);
        SDL_BlitSurface(picture, NULL, screen, NULL);
        SDL_Flip(screen);
        mark(11);
    }
    return 0;
}
