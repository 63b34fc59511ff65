/*
 * Each physics step compares the shared DownCamWater with the script's own upCam and swaps the
 * ambience only when they disagree, so the loop is not restarted while the camera stays on one
 * side.
 */
#include "player/camera_scr.hpp"

#include "engine/audio.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "player/button_manager.hpp"

namespace tf {

void CameraScr::awake() {
    source = gameObject().get<AudioSource>();
    // Starts with the surface clip whatever DownCamWater holds; if the camera is already
    // submerged, the first fixedUpdate swaps it.
    playAmbience(DiveSoundUp, upVolume);
    upCam = true;
}

void CameraScr::fixedUpdate() {
    // The world's sounds are heard from the camera's side of the surface.
    world().audio().setUnderWater(ButtonManager::DownCamWater);
    if (!ButtonManager::DownCamWater && !upCam) {
        playAmbience(DiveSoundUp, upVolume);
        upCam = true;
    } else if (ButtonManager::DownCamWater && upCam) {
        playAmbience(DiveSoundDown, downVolume);
        upCam = false;
    }
}

void CameraScr::playAmbience(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (!source) return;
    source->setClip(clip);
    source->setLoop(true);
    source->setVolume(volume);
    if (clip) source->play();
}

void CameraScr::climb() {
    if (!scrObj) return;
    if (auto* bm = scrObj->get<ButtonManager>()) bm->upCam();
}

}  // namespace tf
