/*
 * Sorts contacts into kinds of hit and does the arithmetic of the boat's wear and mending. A
 * weapon hit goes from its tag to its figures in the table, and the value worked out from them is
 * handed to spread(). Hits and repairs change now_, with full_ as the ceiling, so reset() comes
 * first: both start at 0.
 */
#include "player/boat_damage.hpp"

#include <algorithm>

#include "career/menu_script.hpp"

namespace tf {

BoatHit boatHitOfTag(std::string_view tag) {
    if (tag == "Torpeda") return BoatHit::Torpedo;
    if (tag == "Gun") return BoatHit::Shell;
    if (tag == "MashGun") return BoatHit::Bullet;
    if (tag == "Bomb") return BoatHit::Charge;
    if (tag == "Air" || tag == "Enemy" || tag == "Enemy2") return BoatHit::Ram;
    if (tag == "Terrain") return BoatHit::Ground;
    return BoatHit::Harmless;
}

std::optional<HitDamage> DamageTable::weapon(BoatHit hit) const {
    switch (hit) {
        case BoatHit::Torpedo:
            return torpedo;
        case BoatHit::Shell:
            return shell;
        case BoatHit::Bullet:
            return bullet;
        case BoatHit::Charge:
            return charge;
        default:
            return std::nullopt;
    }
}

// Copies the figures as they stand at the call; a later change of difficulty needs a new table.
DamageTable DamageTable::ofCareer() {
    using M = MenuScriptFields;
    DamageTable t;
    t.torpedo = {M::demageFromTorp, M::deltaTorp};
    t.shell = {M::demageFromShell, M::deltaShell};
    t.bullet = {M::demageFromMahGun, M::deltaMashGun};
    t.charge = {M::demageFromBomb, M::deltaBomb};
    t.particle = M::demagePulAir;
    t.multiplier = MenuScript::difficultyMultiplier();
    return t;
}

void BoatDamage::reset(const BoatCondition& full) {
    full_ = full;
    now_ = full;
    contact = 0;
}

void BoatDamage::spread(float d, HitSpread where) {
    switch (where) {
        case HitSpread::Hull:
            now_.healt -= d;
            break;
        case HitSpread::Motor:
            now_.motor -= d;
            now_.healt -= d / 2;
            break;
        case HitSpread::Gun:
            now_.gun -= d / 2;
            now_.healt -= d / 2;
            break;
    }
    // Clamping after the switch also lifts a hull that particleHit() took below 0.
    now_.healt = std::max(now_.healt, 0.0f);
    now_.motor = std::max(now_.motor, 0.0f);
    now_.gun = std::max(now_.gun, 0.0f);
}

bool BoatDamage::particleHit(float damage) {
    bool heard = false;
    if (++contact > kCurContact) {
        contact = 0;
        heard = true;
    }
    now_.healt -= damage;
    return heard;
}

bool BoatDamage::repair(float amount) {
    bool belowFull = false;
    now_.healt += amount;
    if (now_.healt >= full_.healt) {
        now_.healt = full_.healt;
    } else {
        belowFull = true;
    }
    // The exact comparison works because the branch above assigned full_.healt itself. Nothing is
    // deducted for the hull: at 95 of 100 with an amount of 10, it stops at 100 and the motor
    // still gets the whole 10.
    if (now_.healt == full_.healt) {
        now_.motor = std::min(full_.motor, now_.motor + amount);
        if (now_.motor == full_.motor) now_.gun = std::min(full_.gun, now_.gun + amount);
    }
    return belowFull;
}

}  // namespace tf
