/*
 * Decides what is worth drawing and with which mesh. A view-projection matrix becomes six planes
 * that bounding spheres are tested against. Separately, a distance is corrected for the camera's
 * lens and then compared with the switching distances of a renderer's detail levels.
 */
#include "engine/render/culling.hpp"

#include <algorithm>
#include <cmath>

namespace tf::render {

Frustum Frustum::fromMatrix(const glm::mat4& m) {
    // Rows of the matrix (glm stores columns).
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Frustum f;
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    // With unit normals, dot + w is a true distance, which intersectsSphere needs to compare it
    // with a radius.
    for (auto& p : f.planes) {
        const float len = glm::length(glm::vec3(p));
        if (len > 0) p /= len;
    }
    return f;
}

bool Frustum::intersectsSphere(const glm::vec3& c, float radius) const {
    for (const auto& p : planes) {
        // A sphere wholly behind one plane is out. One near a corner can pass while still outside,
        // which costs a draw but loses nothing visible.
        if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
    }
    return true;
}

double apparentDistance(const Camera& camera, double distance) {
    constexpr double kReferenceHalfFov = 30.0 * kDegToRad;
    if (camera.orthographic) return camera.orthographicSize / std::tan(kReferenceHalfFov);
    const double half = std::clamp(camera.fieldOfView, 1.0, 170.0) * 0.5 * kDegToRad;
    return distance * std::tan(half) / std::tan(kReferenceHalfFov);
}

const std::shared_ptr<const Mesh>& selectLod(const MeshRenderer& r, double distance, double scale) {
    const std::shared_ptr<const Mesh>* chosen = &r.mesh;
    double chosenDistance = -1;
    for (const auto& lod : r.lods) {
        if (!lod.mesh) continue;
        const double d = lod.distance * scale;
        // With levels at 100 and 300, scale 2 and distance 700, both qualify (200 and 600) and 300
        // wins.
        if (distance >= d && lod.distance > chosenDistance) {
            chosen = &lod.mesh;
            chosenDistance = lod.distance;
        }
    }
    return *chosen;
}

}  // namespace tf::render
