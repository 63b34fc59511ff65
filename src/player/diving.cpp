// The depth buttons: each sounds the water under the keel first and refuses a dive that would
// bring the boat too near the bottom.
#include <algorithm>
#include <optional>

#include "engine/audio.hpp"
#include "engine/world.hpp"
#include "player/button_manager.hpp"
#include "player/helm_texts.hpp"

namespace tf {

namespace {

constexpr float kDiveVolume = 0.7f;

}  // namespace

// With no boat bound, or no hit within range, the sounding is the full 50, more than the 40 that
// the deepest stop needs.
void ButtonManager::checkDept() {
    std::optional<double> hit;
    if (objIgrok) {
        if (auto h = world().raycast(objIgrok->position(), objIgrok->down(),
                                     DepthControl::kSoundingRange, objIgrok.get()))
            hit = h->distance;
    }
    depth.distRay = DepthControl::sounding(hit, currentDept);
}

void ButtonManager::changeDept() {
    showMessage(message, {0, 0.5f, 1, 1});
}

void ButtonManager::targetDept0() {
    // The command takes effect even on the silent first call; only the message and the sound wait
    // for blowHeard, which flips its flag when asked.
    targetDept = standDept;
    if (depth.blowHeard()) {
        message = std::string(helm::text(helm::Text::BlowBallast));
        if (sourceDive && DiveSound) sourceDive->playOneShot(DiveSound, kDiveVolume);
        changeDept();
    }
}

void ButtonManager::diveTo(int stop) {
    // Must come before dive, which judges by the distRay stored here.
    checkDept();
    const DepthControl::Order order = depth.dive(stop, standDept, perDept);
    message = std::string(helm::text(order.text));
    // A refused order leaves targetDept as it was and plays no sound, but its answer is still
    // shown.
    if (order.accepted) {
        targetDept = order.depth;
        if (sourceDive && DiveSound) sourceDive->playOneShot(DiveSound, kDiveVolume);
    }
    changeDept();
}

void ButtonManager::targetDeptP() {
    diveTo(DepthControl::Periscope);
}
void ButtonManager::targetDept10() {
    diveTo(DepthControl::D10);
}
void ButtonManager::targetDept15() {
    diveTo(DepthControl::D15);
}
void ButtonManager::targetDept20() {
    diveTo(DepthControl::D20);
}
void ButtonManager::targetDept25() {
    diveTo(DepthControl::D25);
}
void ButtonManager::targetDept30() {
    diveTo(DepthControl::D30);
}
void ButtonManager::targetDept35() {
    diveTo(DepthControl::D35);
}

namespace {

// The diving command of a stop, as its button gives it (with its checks and messages).
void commandStop(ButtonManager& helm, int stop) {
    using Command = void (ButtonManager::*)();
    // Indexed by Stop, so the order must match the enum. The clamp below keeps a step past either
    // end on the last stop: from D35, 7 + 1 becomes 7 again.
    static constexpr Command kCommands[DepthControl::kStops] = {
        &ButtonManager::targetDept0,  &ButtonManager::targetDeptP,  &ButtonManager::targetDept10,
        &ButtonManager::targetDept15, &ButtonManager::targetDept20, &ButtonManager::targetDept25,
        &ButtonManager::targetDept30, &ButtonManager::targetDept35};
    (helm.*kCommands[std::clamp(stop, 0, DepthControl::kStops - 1)])();
}

}  // namespace

// Steps from the commanded depth, not the current one, so quick presses add up before the hull has
// moved: from a target of -10 (stop 2) the next is D15, then D20. After a refusal the next press
// tries the same stop again.
void ButtonManager::diveDeeper() {
    commandStop(*this, DepthControl::commandedStop(targetDept, standDept, perDept) + 1);
}

// From the surface, 0 - 1 clamps back to 0 and the ballast is blown again.
void ButtonManager::diveShallower() {
    commandStop(*this, DepthControl::commandedStop(targetDept, standDept, perDept) - 1);
}

}  // namespace tf
