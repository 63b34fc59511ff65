#pragma once
// Which meshes to draw and how fine: view-frustum tests of bounding spheres and the choice
// among a MeshRenderer's levels of detail.
#include <glm/glm.hpp>

#include "engine/scene.hpp"

namespace tf::render {

struct Frustum {
    glm::vec4 planes[6];  // inside where dot(xyz, p) + w >= 0
    // From a view-projection matrix (OpenGL clip space).
    static Frustum fromMatrix(const glm::mat4& viewProjection);
    bool intersectsSphere(const glm::vec3& centre, float radius) const;
};

// The distance a level of detail is chosen by: a narrow field of view (binoculars,
// periscope) brings things closer; an orthographic camera sees them as from the height that
// shows the same area through a 60-degree lens.
double apparentDistance(const Camera& camera, double distance);

// The mesh to draw: the last level whose distance (times `scale`) the object is beyond, or
// the base mesh. Levels need not be sorted.
const std::shared_ptr<const Mesh>& selectLod(const MeshRenderer& renderer, double apparentDistance,
                                             double scale);

}  // namespace tf::render
