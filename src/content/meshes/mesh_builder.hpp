#pragma once
// A small kit for the game's procedural models: lofted hulls from cross-sections, cylinders,
// cones and boxes, each part coloured per vertex and merged into one mesh.
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/scene.hpp"

namespace tf::meshes {

// One cross-section of a lofted body: a closed ring of (x, y) points at a station along z.
struct Section {
    double z = 0;
    std::vector<Vec2> ring;
};

// A ring of `points` points around (0, centreY): an ellipse of half-width `halfWidth` and
// half-height `halfHeight`, flattened to a deck above `deckY` (no flattening when the deck
// lies above the ellipse).
std::vector<Vec2> hullRing(double halfWidth, double halfHeight, double centreY, int points,
                           double deckY = 1e9);

class MeshBuilder {
  public:
    // Colour for every vertex added next; `below` is used under `waterline` when it is set.
    void setColour(Colour c) { colour_ = c; }
    void setWaterline(double y, Colour below) {
        waterline_ = y;
        below_ = below;
        useWaterline_ = true;
    }
    void clearWaterline() { useWaterline_ = false; }

    // A body through the sections (same ring size each), closed at both ends.
    void loft(const std::vector<Section>& sections, bool smooth = true);
    void box(const Vec3& centre, const Vec3& size);
    // A cylinder from a to b; caps at both ends.
    void cylinder(const Vec3& a, const Vec3& b, double radius, int segments = 10, bool caps = true);
    void cone(const Vec3& base, const Vec3& tip, double radius, int segments = 10);
    // A flat quad (both faces) with corners in order.
    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
    // Everything added next is moved by this transform (local parts, rotated fittings).
    void setTransform(const Mat4& m) { transform_ = m; }
    void resetTransform() { transform_ = Mat4(1.0); }

    std::size_t triangleCount() const { return indices_.size() / 3; }
    std::shared_ptr<Mesh> build(std::string name) const;

  private:
    std::uint32_t vertex(const Vec3& p, const Vec3& n);
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void flatTriangle(const Vec3& a, const Vec3& b, const Vec3& c);

    std::vector<glm::vec3> positions_, normals_;
    std::vector<glm::vec4> colours_;
    std::vector<std::uint32_t> indices_;
    Colour colour_{1, 1, 1, 1};
    Colour below_{1, 1, 1, 1};
    double waterline_ = 0;
    bool useWaterline_ = false;
    Mat4 transform_{1.0};
};

}  // namespace tf::meshes
