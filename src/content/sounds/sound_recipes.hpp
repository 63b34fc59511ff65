#pragma once
// The makers of each sound in the bank, one family to a file. Each returns mono samples at
// synth::kRate; the bank names, normalises and checks them.
#include "content/sounds/synth.hpp"

namespace tf::sounds {

// The diesel of boat class `boat`, in the tone its class gives (diesel_sounds.cpp).
synth::Buffer dieselOf(int boat);
template <int Boat>
synth::Buffer diesel() {
    return dieselOf(Boat);
}

// Motors and other ships' machinery (machinery_sounds.cpp).
synth::Buffer electricMotor();
synth::Buffer destroyerEngine();
synth::Buffer dreadnoughtEngine();
synth::Buffer aircraftEngine();
synth::Buffer launchMotor();

// Aboard the boat (boat_sounds.cpp).
synth::Buffer dive();
synth::Buffer click();
synth::Buffer hullHit();
synth::Buffer shellHitHull();

// Explosions, guns and their hits (weapon_sounds.cpp, gun_sounds.cpp).
synth::Buffer torpedoExplosion();
synth::Buffer torpedoExplosionUnder();
synth::Buffer torpedoLaunch();
synth::Buffer depthCharge();
synth::Buffer shellSplash();
synth::Buffer deckGun();
synth::Buffer warshipGun();
synth::Buffer machineGun();
synth::Buffer machineGunHit();

// The sea around the boat (ambience_sounds.cpp).
synth::Buffer ambienceAbove();
synth::Buffer ambienceBelow();

// The mini-game in the wardroom (arcade_sounds.cpp).
synth::Buffer arcadeMusic();
synth::Buffer arcadeFire();
synth::Buffer arcadeExplosion();

}  // namespace tf::sounds
