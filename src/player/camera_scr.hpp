#pragma once
// The game camera's own script: it climbs out of anything it runs into and plays the sea's
// ambience above or below the water, and has every other sound of the world heard from its side
// of the surface: muffled under water.
#include <memory>
#include <span>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/object_ref.hpp"

namespace tf {

struct AudioClip;
class AudioSource;

class CameraScr : public Script<CameraScr> {
  public:
    static constexpr std::string_view kClassName = "CameraScr";

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider&) override { climb(); }
    void onTriggerStay(Collider&) override { climb(); }

    ObjectRef scrObj;  // the controller's object
    std::shared_ptr<const AudioClip> DiveSoundUp, DiveSoundDown;
    float upVolume = 0.04f;
    float downVolume = 0.17f;
    bool upCam = true;  // the ambience playing is the one above water

  private:
    void climb();
    void playAmbience(const std::shared_ptr<const AudioClip>& clip, float volume);
    AudioSource* source = nullptr;
};

}  // namespace tf
