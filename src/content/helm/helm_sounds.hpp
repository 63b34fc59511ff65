#pragma once
// The game's sounds from its bank, made the first time they are asked for and then kept for the
// rest of the program. Several threads may ask at once: each clip is made once.
#include <memory>
#include <string_view>

#include "engine/audio.hpp"

namespace tf::content {

// The clip of that name, or null when the bank has none (the sound is then not heard).
std::shared_ptr<const AudioClip> helmSound(std::string_view name);
// Starts making every clip of the bank on the background workers, longest first.
void prepareSounds();

}  // namespace tf::content
