/*
 * Runs one cargo ship by passing each engine event to its hull; station keeping happens only on
 * steps where the sweep reports clear water.
 */
#include "ships/move_suchogruz.hpp"

#include "engine/game_object.hpp"

namespace tf {

void MoveSuchogruz::awake() {
    gameObject().setTag("Enemy");
    hull.awake(*this);
}

void MoveSuchogruz::fixedUpdate() {
    if (hull.gone()) return;
    hull.sampleHeight();
    hull.keepDepth();
    if (hull.removeIfFar()) return;
    if (hull.afloat()) {
        if (hull.sweep(false, hull.constants().speedRotate)) {
            // The speed must be fresh before keepStation compares it with the cap.
            hull.measureSpeed();
            hull.keepStation(hull.constants().speedRotate);
        }
        hull.turnPropellers(1);
        hull.bearingLine();
    }
    hull.sinkingEffects();
}

void MoveSuchogruz::onCollisionEnter(const Collision& c) {
    hull.contact(c.tag, ships::firedByEnemyWarship(c.gameObject));
}

}  // namespace tf
