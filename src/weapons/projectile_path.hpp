#pragma once
// Fast projectiles (shells, bullets) move by ray casts from where they were to where the step
// takes them, so no hull is passed through at any speed or time scale: the first collider on
// the path is the contact, reported to both sides as a contact of the step.
#include <optional>

#include "engine/math.hpp"
#include "engine/physics.hpp"

namespace tf {
class GameObject;
}

namespace tf::weapons {

struct PathStep {
    Vec3 from{0}, to{0};            // the step's path (to: where it ends without a hit)
    std::optional<RaycastHit> hit;  // the first collider on it
    // Where the path first goes below `surface` (height), if it does before the hit.
    std::optional<Vec3> surfaceCrossing;
};

// The path of `projectile` moving by `delta` this step, looking for a crossing of `surface`.
PathStep tracePath(GameObject& projectile, const Vec3& delta, double surface);

// Reports the hit of a traced path to both sides (the projectile's scripts and the hull's).
void reportHit(GameObject& projectile, const RaycastHit& hit);

}  // namespace tf::weapons
