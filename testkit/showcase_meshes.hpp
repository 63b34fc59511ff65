#pragma once
// Procedural stand-ins for the renderer's own test scene and benchmark: boxes, cylinders,
// spheres, a lofted hull and chunks of a heightfield. Triangles wind so that
// cross(b - a, c - a) points out of the surface (clockwise seen from outside in the
// game's left-handed frame), like every mesh the renderer draws.
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/scene.hpp"

namespace tf::showcase {

std::shared_ptr<Mesh> box(glm::vec3 size, glm::vec4 colour);
std::shared_ptr<Mesh> cylinder(float radius, float height, int segments, glm::vec4 colour);
std::shared_ptr<Mesh> sphere(float radius, int rings, int segments, glm::vec4 colour);
// Bow towards -z, the way the game's boats and ships are built.
std::shared_ptr<Mesh> hull(float length, float beam, float draft, float freeboard, int stations,
                           int sectionPoints, glm::vec4 topside, glm::vec4 bottom);
// Appends `part`, moved by `transform`, to `into`.
void append(Mesh& into, const Mesh& part, const glm::mat4& transform);

using HeightField = std::function<float(double x, double z)>;
// One square chunk with `cells` quads a side, with skirts hanging below its edges so that
// neighbours drawn at other levels of detail leave no cracks.
std::shared_ptr<Mesh> terrainChunk(double x0, double z0, double size, int cells,
                                   const HeightField& height, float skirt);
// Rolling islands over a sea floor about 25 m down.
float islandHeight(double x, double z);

}  // namespace tf::showcase
