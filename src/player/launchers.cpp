/*
 * Decides when torpedoes and mines may go, from the depth, the counts aboard and clock times
 * passed in by the caller. Firing or laying clears a ready flag and stamps the time; the step
 * methods set the flag again once the wait has run. Both tubes share `timeReal`.
 */
#include "player/launchers.hpp"

#include <algorithm>

namespace tf {

Launchers::Window Launchers::window(float currentDept, float deptTorpMax, float deptTorpMin) {
    // Depths are negative below the water, so greater means shallower: with limits -1.57 and -2.7,
    // -1 is too shallow and -3 too deep.
    if (currentDept > deptTorpMax) return Window::TooShallow;
    if (currentDept < deptTorpMin) return Window::TooDeep;
    return Window::Open;
}

Launchers::Shot Launchers::choose(int numTorpedo) const {
    if (premTorp1) return numTorpedo > 0 ? Shot::Tube1 : Shot::Nothing;
    if (premTorp2) return numTorpedo > 0 ? Shot::Tube2 : Shot::Nothing;
    return Shot::TubesEmpty;
}

void Launchers::restart(double now) {
    premTorp1 = premTorp2 = false;
    timeStartTorp1 = timeStartTorp2 = now;
    timeReal = 30;
    premBomb = false;
    timeStartBomb = now;
}

std::optional<double> Launchers::fired(int tube, double now, int torpediesLeft, float newReload) {
    std::optional<double> dummy;
    // Must be read before `timeReal` takes the new reload below: with 30 in force the dummy
    // returns after 28 seconds.
    if (torpediesLeft > 0) dummy = static_cast<double>(timeReal) - 2.0;
    if (tube == 1) {
        premTorp1 = false;
        timeStartTorp1 = now;
    } else {
        premTorp2 = false;
        timeStartTorp2 = now;
    }
    timeReal = newReload;
    return dummy;
}

bool Launchers::tubesStep(double now, int numTorpedo) {
    if (numTorpedo <= 0) return false;
    bool became = false;
    // The new reload also applies to the other tube if it is still waiting.
    if (!premTorp1 && now > timeStartTorp1 + timeReal) premTorp1 = became = true;
    if (!premTorp2 && now > timeStartTorp2 + timeReal) premTorp2 = became = true;
    return became;
}

double Launchers::reloadLeft(int tube, double now) const {
    const bool ready = tube == 1 ? premTorp1 : premTorp2;
    if (ready) return 0;
    const double start = tube == 1 ? timeStartTorp1 : timeStartTorp2;
    return std::max(0.0, start + timeReal - now);
}

void Launchers::laid(double now) {
    premBomb = false;
    timeStartBomb = now;
}

bool Launchers::hatchStep(double now, int numMine) {
    if (numMine <= 0 || premBomb || !(now > timeStartBomb + periodBomb)) return false;
    premBomb = true;
    return true;
}

double Launchers::hatchLeft(double now) const {
    if (premBomb) return 0;
    return std::max(0.0, timeStartBomb + periodBomb - now);
}

}  // namespace tf
