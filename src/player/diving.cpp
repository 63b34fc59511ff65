// The depth buttons: each sounds the water under the keel first and refuses a dive that would
// bring the boat too near the bottom.
#include <algorithm>
#include <cmath>

#include "engine/audio.hpp"
#include "engine/world.hpp"
#include "player/button_manager.hpp"
#include "player/helm_texts.hpp"

namespace tf {

namespace {

constexpr float kDiveVolume = 0.7f;

// The depth buttons in order from the surface down, for the keyboard's steps.
enum class Stop { Surface, Periscope, D10, D15, D20, D25, D30, D35 };
constexpr int kStops = 8;

}  // namespace

void ButtonManager::checkDept() {
    distRay = 50;
    if (!objIgrok) return;
    const Vec3 origin = objIgrok->position();
    const Vec3 down = objIgrok->down();
    if (auto hit = world().raycast(origin, down, 50, objIgrok.get()))
        distRay = static_cast<float>(hit->distance) + std::abs(currentDept);
}

void ButtonManager::changeDept() {
    showMessage(message, {0, 0.5f, 1, 1});
}

void ButtonManager::targetDept0() {
    targetDept = standDept;
    if (premSoundDept) {
        message = std::string(helm::text(helm::Text::BlowBallast));
        if (sourceDive && DiveSound) sourceDive->playOneShot(DiveSound, kDiveVolume);
        changeDept();
    } else {
        premSoundDept = true;
    }
}

void ButtonManager::diveTo(float depth, float needed, helm::Text text) {
    checkDept();
    if (distRay > needed) {
        targetDept = depth;
        message = std::string(helm::text(text));
        if (sourceDive && DiveSound) sourceDive->playOneShot(DiveSound, kDiveVolume);
    } else {
        message = std::string(helm::text(helm::Text::VeryShallow));
    }
    changeDept();
}

void ButtonManager::targetDeptP() {
    diveTo(perDept, 18, helm::Text::PeriscopeDepth);
}
void ButtonManager::targetDept10() {
    diveTo(-10, 22, helm::Text::Depth10);
}
void ButtonManager::targetDept15() {
    diveTo(-15, 25, helm::Text::Depth15);
}
void ButtonManager::targetDept20() {
    diveTo(-20, 27, helm::Text::Depth20);
}
void ButtonManager::targetDept25() {
    diveTo(-25, 30, helm::Text::Depth25);
}
void ButtonManager::targetDept30() {
    diveTo(-30, 35, helm::Text::Depth30);
}
void ButtonManager::targetDept35() {
    diveTo(-35, 40, helm::Text::Depth35);
}

namespace {

// Which button the current command corresponds to (the nearest stop at or above it).
int commandedStop(float target, float stand, float per) {
    const float depths[kStops] = {stand, per, -10, -15, -20, -25, -30, -35};
    int best = 0;
    for (int i = 0; i < kStops; ++i)
        if (target <= depths[i] + 0.01f) best = i;
    return best;
}

}  // namespace

namespace {

// The diving command of a stop, as its button gives it (with its checks and messages).
void commandStop(ButtonManager& helm, int stop) {
    using Command = void (ButtonManager::*)();
    static constexpr Command kCommands[kStops] = {
        &ButtonManager::targetDept0,  &ButtonManager::targetDeptP,  &ButtonManager::targetDept10,
        &ButtonManager::targetDept15, &ButtonManager::targetDept20, &ButtonManager::targetDept25,
        &ButtonManager::targetDept30, &ButtonManager::targetDept35};
    (helm.*kCommands[std::clamp(stop, 0, kStops - 1)])();
}

}  // namespace

void ButtonManager::diveDeeper() {
    commandStop(*this, commandedStop(targetDept, standDept, perDept) + 1);
}

void ButtonManager::diveShallower() {
    commandStop(*this, commandedStop(targetDept, standDept, perDept) - 1);
}

}  // namespace tf
