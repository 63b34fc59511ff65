#pragma once
// A torpedo's (or a mine's) explosion: the fire at once, the sound when it has crossed the
// water to the game's camera at 70 units a second. Heard from under the surface the blast is
// the sea's dull boom, not the crack above it.
#include <memory>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/object_ref.hpp"
#include "engine/world.hpp"

namespace tf {

struct AudioClip;
class AudioSource;

class TorpedoHit : public Script<TorpedoHit> {
  public:
    static constexpr std::string_view kClassName = "TorpedoHit";

    void start() override;
    void update() override;

    std::shared_ptr<const AudioClip> gunHit;       // the explosion heard in the air
    std::shared_ptr<const AudioClip> gunHitUnder;  // the same heard under water
    Template fireHit;                              // the fire effect
    AudioSource* audio_Hit = nullptr;
    ObjectRef GameCam;  // the game's main camera; none: the sound is not delayed
    float distCam = 0;
    float speedSound = 70;
    float timeDelay = 0;
    float timeCreateHit = 0;
    bool prem = true;  // the sound is still to come
    ObjectRef fire;

    // The clip played (or to be played) and whether it has sounded.
    bool heardUnderWater() const { return underWater; }

  private:
    bool underWater = false;
};

}  // namespace tf
