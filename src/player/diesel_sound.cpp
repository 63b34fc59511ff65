/*
 * Each frame moves the volume one step towards the maximum above fogOff, or towards 0 otherwise.
 * At 0 the source is stopped and mayStart is set again, so the next rise restarts it from silence.
 */
#include "player/diesel_sound.hpp"

#include <algorithm>

#include "engine/audio.hpp"
#include "engine/clock.hpp"
#include "engine/game_object.hpp"
#include "player/button_manager.hpp"

namespace tf {

void DieselSound::awake() {
    sound = gameObject().get<AudioSource>();
    mayStart = true;
}

void DieselSound::silence() {
    // Set before the source check; from here on update returns early.
    silenced = true;
    full = false;
    if (!sound) return;
    sound->setVolume(0);
    sound->stop();
}

void DieselSound::update() {
    if (!sound || silenced) return;
    const DieselConstants& k = definition().diesel;
    const float fogOff = definition().hull.fogOff;
    const float dt = static_cast<float>(time().deltaTime);
    if (ButtonManager::currentDept > fogOff) {
        // Rising again in the middle of a fade-out skips this, and the volume climbs from where it
        // stands.
        if (mayStart) {
            sound->setLoop(true);
            sound->setVolume(0);
            sound->play();
            mayStart = false;
        }
        if (sound->volume() < k.maxVolume) {
            sound->setVolume(std::min(k.maxVolume, sound->volume() + k.speedPlay * dt));
        } else {
            sound->setVolume(k.maxVolume);
            // Set a frame after the volume reaches the maximum, and kept through a fade-out until
            // the volume is 0.
            full = true;
        }
    } else if (sound->volume() > 0) {
        sound->setVolume(std::max(0.0f, sound->volume() - k.speedPlay * dt));
    } else {
        sound->setVolume(0);
        sound->stop();
        full = false;
        mayStart = true;
    }
    sound->setPitch(std::min(ButtonManager::speedSheep * k.pitchFactor, 1.0f));
}

}  // namespace tf
