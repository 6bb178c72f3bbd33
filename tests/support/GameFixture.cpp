// GameFixture: media start-up as the entry does it, and level set-up helpers.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "support/GameFixture.h"

#include <SDL_mixer.h>

#include "platform/Media.h"
#include "support/Video.h"

// Starts SDL, then the mixer, then the asset folder and the Game that relies on them. A failed
// step ends the set-up early, leaving the later pointers null, which the teardown's resets accept.
// Level helpers then work on the Game's own fleet.
void GameFixture::SetUp()
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_TRUE(Media::openMixer()) << Mix_GetError();
    assets = std::make_unique<testassets::Folder>();
    game = std::make_unique<Game>();
}

void GameFixture::TearDown()
{
    // The game goes first, while the folder, mixer and SDL it was built on still exist.
    game.reset();
    assets.reset();
    Mix_CloseAudio();
    SDL_Quit();
}

void GameFixture::buildLevel(int levelIndex)
{
    game->buildFleet(levelIndex);
    game->buildMothership();
}

void GameFixture::keepOnlyInvader(int keepRow, int keepColumn)
{
    for (int row = 0; row < Fleet::rows; ++row) {
        for (int column = 0; column < Fleet::columns; ++column) {
            Invader& invader = *game->fleet->invaders[row][column];
            const bool keep = row == keepRow && column == keepColumn;
            invader.destroyed = !keep;
            invader.setVisible(keep);
        }
    }
    // Matches the flags set above only if the kept cell lies inside the grid; otherwise every
    // invader is destroyed and the count still says 1.
    game->fleet->remaining = 1;
}
