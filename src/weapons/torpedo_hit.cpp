#include "weapons/torpedo_hit.hpp"

#include "engine/audio.hpp"
#include "engine/scene.hpp"

namespace tf {

void TorpedoHit::start() {
    audio_Hit = gameObject().get<AudioSource>();
    timeCreateHit = static_cast<float>(time().time);
    // The game's camera is whichever one draws the picture; a world without one (a test, a
    // headless run before the helm exists) hears the blast at once.
    Camera* cam = world().mainCamera();
    GameCam = cam ? &cam->gameObject() : nullptr;
    if (cam) {
        distCam =
            static_cast<float>(glm::length(cam->gameObject().position() - gameObject().position()));
        timeDelay = distCam / speedSound;
    } else {
        distCam = 0;
        timeDelay = 0;
    }
    world().destroy(&gameObject(), timeDelay + 3.5);
    if (fireHit.valid()) {
        GameObject* f = world().instantiate(fireHit, gameObject().position(), Quat(1, 0, 0, 0));
        fire = f;
        world().destroy(f, 5);
    }
}

void TorpedoHit::update() {
    if (!prem || time().time <= timeCreateHit + timeDelay) return;
    prem = false;
    const GameObject* cam = GameCam.get();
    underWater = cam && cam->position().y < 0;
    std::shared_ptr<const AudioClip> clip = underWater && gunHitUnder ? gunHitUnder : gunHit;
    if (audio_Hit && clip) audio_Hit->playOneShot(clip, 3.5f);
}

}  // namespace tf
