/*
 * Starts the sound on the first frame premSoundMash is up and stops it while the flag is down;
 * prem keeps play from restarting it every frame.
 */
#include "fx/sound_mash.hpp"

#include "engine/audio.hpp"
#include "engine/world.hpp"
#include "player/button_manager_fields.hpp"

namespace tf {

void SoundMash::start() {
    audioDive = gameObject().get<AudioSource>();
    if (audioDive) audioDive->setVolume(0.08f);
}

void SoundMash::update() {
    if (!audioDive) return;
    if (!ButtonManagerFields::premSoundMash) {
        audioDive->stop();
        prem = true;
    } else if (prem) {
        audioDive->play();
        prem = false;
    }
}

}  // namespace tf
