#pragma once
// The crew's pictures for the headquarters, painted at start-up: the five officers' portraits
// in their uniforms, the frame round a portrait, and the six medals of the service record.
#include <memory>

#include "engine/scene.hpp"

namespace tf::content::art {

// Officers 1..5: senior officer, senior boatswain, mine conductor, steering conductor,
// machine keeper.
std::shared_ptr<const Texture> officerPortrait(int officer);
// A light frame, tinted by the headquarters (white, or green for the officer shown).
std::shared_ptr<const Texture> portraitFrame();
// Awards 1..6: the three tonnage medals (bronze, silver, gold), the warships' cross, the
// cargo ships' star and the aircraft's wings.
std::shared_ptr<const Texture> awardMedal(int award);

}  // namespace tf::content::art
