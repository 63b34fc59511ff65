#pragma once
// Every sound of the bank as a wav file, to listen to outside the game
// (tinfish --sound-sheet DIR).
#include <filesystem>
#include <string>

#include "content/sounds/sound_bank.hpp"

namespace tf {

// Writes DIR/<name>.wav for every clip (16-bit PCM), making DIR if need be. False with the
// reason in *error when a file cannot be written; the files written so far stay.
bool writeSoundSheet(const std::filesystem::path& dir, const SoundBank& bank, std::string* error);
bool writeSoundSheet(const std::filesystem::path& dir, std::string* error);

}  // namespace tf
