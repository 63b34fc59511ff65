#include "content/boats/boat_portrait.hpp"

#include <algorithm>
#include <cmath>

#include "content/art/background_work.hpp"
#include "content/art/painter.hpp"
#include "content/boats/boat_models.hpp"
#include "content/boats/boat_templates.hpp"
#include "engine/world.hpp"

namespace tf::content {

namespace {

struct Part {
    std::shared_ptr<const Mesh> mesh;  // kept alive while the picture is painted elsewhere
    Mat4 toWorld;
    Colour tint;
};

void collect(const GameObject& o, std::vector<Part>& out) {
    if (!o.activeSelf()) return;
    if (auto* mr = o.get<MeshRenderer>(); mr && mr->mesh && !mr->material.transparent)
        out.push_back({mr->mesh, o.localToWorld(), mr->material.colour});
    for (auto* c : o.children()) collect(*c, out);
}

glm::vec3 mix(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}

// Rasterises the parts at twice the picture's size; the painter averages it down.
void paintPortrait(art::Painter& raster, const std::vector<Part>& parts) {
    // The view: from off the starboard bow (the bow points to -z), a little above the water.
    const Vec3 eyeDir = glm::normalize(Vec3(1.0, 0.22, -0.55));
    const Vec3 forward = -eyeDir;
    const Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), forward));
    const Vec3 up = glm::cross(forward, right);
    const Vec3 sun = glm::normalize(Vec3(0.5, 0.8, -0.4));

    // Fit the model's extent into the picture with a margin.
    double minX = 1e30, maxX = -1e30, minY = 1e30, maxY = -1e30;
    for (auto& part : parts)
        for (auto& p : part.mesh->positions) {
            Vec3 w = Vec3(part.toWorld * glm::dvec4(glm::dvec3(p), 1));
            double sx = glm::dot(w, right), sy = glm::dot(w, up);
            minX = std::min(minX, sx), maxX = std::max(maxX, sx);
            minY = std::min(minY, sy), maxY = std::max(maxY, sy);
        }
    const int W = raster.width(), H = raster.height();
    const glm::vec3 sea(0.16f, 0.27f, 0.29f);
    double scale = 1, cx = 0, cy = 0;
    if (maxX > minX) {
        scale = std::min(W * 0.84 / (maxX - minX), H * 0.80 / (maxY - minY));
        cx = (minX + maxX) / 2;
        cy = (minY + maxY) / 2;
    }
    // The model fills the middle of the picture; the horizon lies a little above the boat's
    // waterline, as seen from a low eye.
    const double waterScreenY = H * 0.5 + cy * scale;  // where y = 0 meets the boat
    const int horizon = std::clamp(int(waterScreenY - H * 0.05), 1, H - 1);
    raster.verticalGradient(0, horizon, {0.72f, 0.78f, 0.82f, 1}, {0.89f, 0.90f, 0.89f, 1});
    raster.verticalGradient(horizon, H, {0.28f, 0.37f, 0.40f, 1}, {0.09f, 0.17f, 0.21f, 1});
    for (auto& part : parts) {
        const Mesh& m = *part.mesh;
        glm::dmat3 normalToWorld = glm::transpose(glm::inverse(glm::dmat3(part.toWorld)));
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            glm::dvec3 corner[3];
            glm::vec3 lit[3];
            float underwater[3];
            for (int k = 0; k < 3; ++k) {
                std::uint32_t v = m.indices[i + k];
                Vec3 w = Vec3(part.toWorld * glm::dvec4(glm::dvec3(m.positions[v]), 1));
                Vec3 n = v < m.normals.size()
                             ? glm::normalize(normalToWorld * glm::dvec3(m.normals[v]))
                             : Vec3(0, 1, 0);
                glm::vec4 col = v < m.colours.size() ? m.colours[v] : glm::vec4(1);
                // Two-sided light: parts drawn from both faces read the same either way.
                double lambert = std::abs(glm::dot(n, sun));
                float light = float(0.38 + 0.62 * lambert);
                lit[k] = glm::vec3(col.x * part.tint.r, col.y * part.tint.g, col.z * part.tint.b) *
                         light;
                corner[k] = {W * 0.5 + (glm::dot(w, right) - cx) * scale,
                             H * 0.5 - (glm::dot(w, up) - cy) * scale, glm::dot(w, forward)};
                underwater[k] = w.y < 0 ? 1.0f : 0.0f;
            }
            raster.triangle(corner, [&](double w0, double w1, double w2) {
                glm::vec3 c = lit[0] * float(w0) + lit[1] * float(w1) + lit[2] * float(w2);
                // What lies under the surface is seen through green water.
                float under = float(w0 * underwater[0] + w1 * underwater[1] + w2 * underwater[2]);
                return mix(c, sea, 0.72f * under);
            });
        }
    }
}

}  // namespace

std::shared_ptr<Texture> boatPortrait(World& world, int number, int width, int height) {
    World::BuildScope scope(world);  // the boat's scripts must not wake
    // Lying surfaced: her waterline on the sea.
    const double waterline = boatShape(std::clamp(number, 1, 4)).waterline;
    GameObject* boat =
        world.instantiate(boatTemplate(number), Vec3(0, -waterline, 0), quatFromEuler({0, 0, 0}));
    std::vector<Part> parts;
    if (boat) collect(*boat, parts);
    if (boat) world.destroy(boat);
    return art::paintLater(
        "boat portrait", width, height,
        [parts = std::move(parts)](art::Painter& p) { paintPortrait(p, parts); }, 2);
}

}  // namespace tf::content
