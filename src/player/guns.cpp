/*
 * Steps the deck gun's loading and recoil, turns drags into training and times the machine gun's
 * bursts. The shell and cartridge counts stay with the caller and come in as arguments; only the
 * shell count is handed back reduced. loadStep sets premGunLoad at a full bar, and shellFired
 * clears it while shells remain. A burst needs triggerPressed before burstStep yields bullets.
 */
#include "player/guns.hpp"

#include <algorithm>

namespace tf {

bool Guns::loadStep(float rate, double stepSeconds) {
    if (premGunLoad) return false;
    timeGunReal = rate;
    numSizeLoad += static_cast<double>(rate) * stepSeconds;
    bar = Bar::Loading;
    if (numSizeLoad < longImageGun) return false;
    // The last step may overshoot, so the length is cut back to exactly full.
    numSizeLoad = longImageGun;
    premGunLoad = true;
    bar = Bar::Loaded;
    return true;
}

int Guns::shellFired(int numGun) {
    numGun -= 1;
    if (numGun <= 0) {
        // The gun stays loaded: the bar full and red until shells come aboard.
        numGun = 0;
        bar = Bar::Empty;
    } else {
        bar = Bar::Loaded;
        premGunLoad = false;
        numSizeLoad = 0;
    }
    return numGun;
}

void Guns::startRecoil() {
    premision_back = true;
    my_time = 0;
}

std::optional<double> Guns::recoilStep(double frameSeconds) {
    my_time += frameSeconds;
    if (!premision_back) return std::nullopt;
    std::optional<double> z;
    if (my_time > 0.05) {
        const double t = std::clamp(my_time / time_back, 0.0, 1.0);
        // Linear in time: 0.4 s into a 0.8 s recoil puts the barrel near 0.136.
        z = kBarrelHome + (kBarrelBack - kBarrelHome) * t;
    }
    // Cleared after z is worked out, so the step that passes time_back still returns the end
    // position once.
    if (my_time > time_back) premision_back = false;
    return z;
}

Guns::Training Guns::trainGun(double dx, double dy, double frameSeconds, double elevationQx) const {
    Training t;
    const double step = speedGunReal * frameSeconds;
    if (dx > 5) t.traverse = step;
    if (dx < -5) t.traverse = -step;
    // The limit is tested before the move, so one step may pass it slightly.
    if (dy > 5 && elevationQx > -0.15) t.elevation = step * 0.25;
    if (dy < -5 && elevationQx < 0.05) t.elevation = -step * 0.25;
    return t;
}

void Guns::trainMachineGun(double dx, double dy, double frameSeconds) {
    const float sx = static_cast<float>(speed_look_x * 0.5 * frameSeconds);
    const float sy = static_cast<float>(speed_look_y * 0.5 * frameSeconds);
    if (dx < -3) x_rot -= sx;
    if (dx > 3) x_rot += sx;
    if (dy < -3) y_rot -= sy;
    if (dy > 3) y_rot += sy;
    y_rot = std::clamp(y_rot, -8.0f, 70.0f);
}

bool Guns::triggerPressed(int numberMash, double now) {
    if (numberMash > 0) {
        premOnMash = true;
        timeStartMash = now;
        return true;
    }
    premOnMash = false;
    return false;
}

Guns::Burst Guns::burstStep(double now, int numberMash) {
    Burst b;
    if (!premOnMash || numberMash <= 0) return b;
    b.premSoundMash = true;
    if (now > timeStartMash + timeMashGun) {
        b.bullet = true;
        timeStartMash = now;
        // numberMash still includes the bullet just released, so 1 means it was the last.
        if (numberMash - 1 < 1) {
            b.premSoundMash = false;
            b.stopped = true;
            premOnMash = false;
        }
    }
    return b;
}

}  // namespace tf
