// runOrbitrax: the program from media start-up to shut-down.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

// Starts the media (Media::open), builds the game, runs the welcome
// picture, the three levels, the result, score and credits pictures, and shuts
// down. Returns the exit status: 0 after the credits. When the audio device
// cannot be opened it prints a message and exits the process with status 1.
int runOrbitrax();
