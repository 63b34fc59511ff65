#pragma once
// The game's sounds, synthesised at start-up: every clip the content refers to by name.
// The same samples on every run and machine (fixed seeds, no clock, no shared state between
// clips, so building them on several threads changes nothing).
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.hpp"

namespace tf {

using SoundBank = std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>;

struct SoundRecipe {
    std::string_view name;
    bool loop;  // made to repeat without a seam; the content plays it looping
    std::vector<float> (*make)();
};

// Every sound of the bank, longest to make first.
std::span<const SoundRecipe> soundRecipes();

// The peak every clip is scaled to, a little below full scale.
inline constexpr float kSoundPeak = 0.9f;

// Makes one clip from its recipe: mono, 44100 Hz, scaled to kSoundPeak.
AudioClip makeSound(const SoundRecipe& recipe);

// Builds every clip. threads <= 0 uses a few of the machine's cores.
SoundBank buildSoundBank(int threads = 0);

// The clip of that name, or null (the sound is then simply not heard).
std::shared_ptr<const AudioClip> findSound(const SoundBank& bank, std::string_view name);

}  // namespace tf
