#pragma once
// The machine gun's rattle: started once at the beginning of each burst and stopped when the
// firing stops, following `ButtonManager.premSoundMash`. Its source loops its own clip.
#include <memory>
#include <string_view>

#include "engine/behaviour.hpp"

namespace tf {

struct AudioClip;
class AudioSource;

class SoundMash : public Script<SoundMash> {
  public:
    static constexpr std::string_view kClassName = "SoundMash";

    void start() override;
    void update() override;

    AudioSource* audioDive = nullptr;
    bool prem = true;                               // the sound must be started when firing begins
    std::shared_ptr<const AudioClip> mashGunSound;  // the source plays its own clip
};

}  // namespace tf
