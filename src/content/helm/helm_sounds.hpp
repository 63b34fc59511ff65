#pragma once
// The boat's sounds from the game's bank, made the first time they are asked for and then kept
// for the rest of the program.
#include <memory>
#include <string_view>

#include "engine/audio.hpp"

namespace tf::content {

// The clip of that name, or null when the bank has none (the sound is then not heard).
std::shared_ptr<const AudioClip> helmSound(std::string_view name);

}  // namespace tf::content
