// GameFixture: a Game built on the dummy drivers with an open mixer, a fake clock and stand-in art.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/Game.h"
#include "support/FakeClock.h"
#include "support/ScriptedRandom.h"
#include "support/TestAssets.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds level `levelIndex`'s formation and mothership as the level sequence does.
    void buildLevel(int levelIndex);
    // Places every invader out of play but `keep`; `remaining` follows.
    void keepOnlyInvader(int row, int column);

    FakeClock clock{100000};
    ScriptedRandom random;
    std::unique_ptr<testassets::Folder> assets;
    std::unique_ptr<Game> game;
};
