#pragma once
// The engine telegraph: six orders, each a thrust fraction and a lever position. The thrust
// changes at once; the lever follows the order a little each physics step. Also the rule by
// which the order becomes a push on the hull.
#include <optional>

namespace tf {

struct TelegraphOrder {
    float lever;   // target angle of the lever about z
    float window;  // centre of the lever's stop window, as its Euler z (0..360)
    float thrust;  // forceMotorCurrent
};

class EngineTelegraph {
  public:
    // Positions 1 (full astern) .. 3 (stop) .. 6 (full ahead).
    static constexpr int kFullAstern = 1, kHalfAstern = 2, kStop = 3, kSlow = 4, kHalf = 5,
                         kFullAhead = 6;
    // The order at a position; nullptr outside 1..6.
    static const TelegraphOrder* order(int position);

    // Rings an order: the lever starts moving; returns the thrust fraction, nothing for a
    // position outside 1..6 (which changes nothing).
    std::optional<float> ring(int position);
    int stepUp() const {
        return telegraphPosition < kFullAhead ? telegraphPosition + 1 : kFullAhead;
    }
    int stepDown() const {
        return telegraphPosition > kFullAstern ? telegraphPosition - 1 : kFullAstern;
    }
    // All stop from outside (stopMove): the lever is put at 0 by the caller and rests; the
    // target angle stays what it was, so the travel credit still sees the last order.
    void stopped();
    bool atStop() const { return degrisTelegraph == 0; }

    // One physics step of the lever from its angle `a` (degrees, any range): the new angle
    // while it is outside its order's window; nothing once inside, and the lever rests.
    std::optional<double> leverStep(double a);

    float degrisTelegraph = 0;       // the lever's target angle; 0 is stop
    float targetAngleStr = 0;        // centre of the lever's stop window
    bool permisionSturval = false;   // the lever is moving
    int telegraphPosition = kStop;   // for the keys' steps up and down
    float speedRotTelegraph = 1.5f;  // lever degrees per physics step
    float dispersionSturval = 1;     // half-width of the stop window
};

// The speed limit in force and whether an empty battery cuts the motor: submerged (y below
// the surfaced depth less 0.3) the submerged limit holds and a flat battery gives no thrust.
struct ThrustLimit {
    float limit;
    bool cutByBattery;
};
ThrustLimit thrustLimit(float y, float standDept, float maxSpeed, float maxUnSpeed, float battery);

// The push along the boat's backward axis: the order times the engine's power while the
// measured speed is below the limit, none at or above it (in either direction).
float thrustPush(float limit, float speed, float fraction, float power);

}  // namespace tf
