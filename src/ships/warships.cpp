/*
 * Passes the engine's callbacks on to the Warship inside each script, and supplies the delayed
 * call that drops the destroyer's second charge.
 */
#include "ships/warships.hpp"

namespace tf {

namespace {
const DelayedOperation<MoveEsminets> kTwoBomb{"twoBomb"};
}  // namespace

std::span<const Operation<MoveEsminets>> MoveEsminets::operations() {
    static const Operation<MoveEsminets> ops[] = {{"twoBomb", &MoveEsminets::twoBomb}};
    return ops;
}

void MoveEsminets::awake() {
    // Set before any step can drop a charge; Warship skips the second charge when this function is
    // empty.
    ship.scheduleSecondCharge = [this](double delay) { invoke(kTwoBomb, delay); };
    ship.awake(*this);
}

void MoveEsminets::fixedUpdate() {
    ship.fixedUpdate();
}

void MoveEsminets::onCollisionEnter(const Collision& c) {
    ship.onCollisionEnter(c);
}

void MoveEsminets::twoBomb() {
    ship.twoBomb();
}

void MoveDrednout::awake() {
    ship.awake(*this);
}

void MoveDrednout::fixedUpdate() {
    ship.fixedUpdate();
}

void MoveDrednout::onCollisionEnter(const Collision& c) {
    ship.onCollisionEnter(c);
}

}  // namespace tf
