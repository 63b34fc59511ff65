/*
 * Keeps the last order as a table row and moves the lever towards it. ring() sets the target and
 * starts the movement, then leverStep() advances it until the stop window is reached.
 */
#include "player/telegraph.hpp"

#include <cmath>

#include "engine/math.hpp"

namespace tf {

namespace {

// The rows stand in position order, since order() indexes them with position - 1. Each window is
// its lever angle brought into 0..360, as -30 becomes 330.
constexpr TelegraphOrder kOrders[6] = {
    {105, 105, -0.5f},  // full astern
    {45, 45, -0.25f},   // half astern
    {0, 0, 0},          // stop
    {-30, 330, 0.35f},  // slow ahead
    {-78, 282, 0.5f},   // half ahead
    {-120, 240, 1.0f},  // full ahead
};

}  // namespace

const TelegraphOrder* EngineTelegraph::order(int position) {
    if (position < kFullAstern || position > kFullAhead) return nullptr;
    return &kOrders[position - 1];
}

std::optional<float> EngineTelegraph::ring(int position) {
    const TelegraphOrder* o = order(position);
    if (!o) return std::nullopt;
    degrisTelegraph = o->lever;
    targetAngleStr = o->window;
    permisionSturval = true;
    telegraphPosition = position;
    return o->thrust;
}

void EngineTelegraph::stopped() {
    permisionSturval = false;
    telegraphPosition = kStop;
}

std::optional<double> EngineTelegraph::leverStep(double angle) {
    if (!permisionSturval) return std::nullopt;
    const double a = wrapDegrees(angle);
    const double c = targetAngleStr;
    // Around 0 the window spans the wrap, so 359.5 and 0.5 must both count as inside; a plain
    // range test would miss one.
    const bool outside = c != 0 ? (a < c - dispersionSturval || a > c + dispersionSturval)
                                : (a >= dispersionSturval && a <= 360 - dispersionSturval);
    if (!outside) {
        permisionSturval = false;
        return std::nullopt;
    }
    // The remainder picks the shorter way round: from 105 to -120 it gives +135, not -225.
    const double diff = std::remainder(degrisTelegraph - a, 360.0);
    const double step = std::abs(diff) <= speedRotTelegraph
                            ? diff
                            : (diff > 0 ? speedRotTelegraph : -speedRotTelegraph);
    return wrapDegrees(a + step);
}

ThrustLimit thrustLimit(float y, float standDept, float maxSpeed, float maxUnSpeed, float battery) {
    if (y < standDept - 0.3f) return {maxUnSpeed, battery == 0};
    return {maxSpeed, false};
}

float thrustPush(float limit, float speed, float fraction, float power) {
    return limit > speed ? fraction * power : 0.0f;
}

}  // namespace tf
