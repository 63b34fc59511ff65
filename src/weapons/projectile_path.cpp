/*
 * Turns one step of motion into a ray cast that ignores the projectile itself, finds where the
 * path dips below a given height, and passes a hit on to the world as a contact.
 */
#include "weapons/projectile_path.hpp"

#include "engine/world.hpp"

namespace tf::weapons {

PathStep tracePath(GameObject& projectile, const Vec3& delta, double surface) {
    PathStep p;
    p.from = projectile.position();
    p.to = p.from + delta;
    const double length = glm::length(delta);
    if (length > 1e-12)
        p.hit = projectile.world().raycast(p.from, delta / length, length, &projectile);
    const Vec3 end = p.hit ? p.hit->point : p.to;
    if (p.from.y >= surface && end.y < surface) {
        // From height 3 to -1 with the surface at 0, t = 3 / 4. The test above keeps the divisor
        // positive.
        const double t = (p.from.y - surface) / (p.from.y - end.y);
        p.surfaceCrossing = p.from + (end - p.from) * t;
    }
    return p;
}

void reportHit(GameObject& projectile, const RaycastHit& hit) {
    if (!hit.gameObject) return;
    projectile.world().reportContact(projectile, *hit.gameObject, hit.point, hit.normal);
}

}  // namespace tf::weapons
