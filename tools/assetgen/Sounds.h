// Sounds: the game's eight sound effects and loops.
#pragma once

#include <string>

namespace sounds {

// Writes the eight WAV files into the folder `folder`.
void writeAll(const std::string& folder);

}  // namespace sounds
