#pragma once
// The steering wheel: how far it turns, where it snaps hard over, the rudder command it gives,
// the rudder label, its hand-over to the map's autopilot, and the turning torque the command
// makes on the hull.
#include <optional>

namespace tf {

class SteeringWheel {
  public:
    static constexpr double kSnap = 0.665;   // quaternion z component past which it snaps
    static constexpr double kHardOver = 85;  // degrees
    // A key press turns the wheel as far as a short drag: five presses bring it hard over.
    static constexpr double kKeyStep = 17;

    // The wheel's rotation as the z component of a unit quaternion about z: sin(angle / 2).
    static double component(double degrees);
    // The wheel at `angle` turned by `delta` degrees, snapped to ±85 once past about 83.4 in
    // the direction of the turn.
    static double turned(double angle, double delta);
    // The rudder command of a wheel angle: 0 inside the dead zone, else component × −1.5.
    float command(double angle) const;
    // The number on the rudder label: |command × 10| in whole numbers.
    static int label(float rotateForce);

    // Map hand-over: remember the wheel; on return, the command and the angle it restores
    // (no dead zone, and a remembered 0 leaves the wheel at about 0.13 degrees).
    void remember(double angle) { angleSh = static_cast<float>(component(angle)); }
    float restoredCommand() const { return angleSh * -1.5f; }
    double restoredAngle() const { return kHardOver * (angleSh + 0.001) / kSnap; }

    // The turning torque about the boat's up axis for a rudder command: none below the
    // steering speed or for a boat without turning power; the steering conductor's progress,
    // weighted by his mood, adds to the boat's power.
    std::optional<float> torque(float forceRotate, float rotateForce, float speed, float pilotPr,
                                float pilotMd) const;

    float SpeedShturval = 2;     // degrees per drag event
    float dispersionSht = 0.1f;  // dead zone, as the quaternion component
    float minSpeedRot = 0.05f;   // below this speed the rudder has no effect
    float angleSh = 0;           // the component remembered while the map steers
    float posOldX = 0;           // last pointer x of a wheel or speed-panel drag (both read it)
    int jk = 0;                  // the number on the rudder label
};

}  // namespace tf
