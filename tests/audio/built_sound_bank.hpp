#pragma once
// The game's sound bank, synthesised once for all the tests of the program that hear it.
#include "content/sounds/sound_bank.hpp"

namespace tf::test {

inline const SoundBank& bank() {
    static const SoundBank built = buildSoundBank();
    return built;
}

}  // namespace tf::test
