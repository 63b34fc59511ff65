#include "content/boats/boat_portrait.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/boats/boat_models.hpp"
#include "content/boats/boat_templates.hpp"
#include "engine/world.hpp"

namespace tf::content {

namespace {

struct Shaded {
    glm::dvec3 p[3];   // screen x, y (pixels, y down) and depth
    glm::vec3 c[3];    // lit colour at each corner
    bool underwater[3];
};

glm::vec3 mix(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

class Raster {
public:
    Raster(int w, int h) : w_(w), h_(h), colour_(size_t(w) * h), depth_(size_t(w) * h, 1e30) {}

    void background(const glm::vec3& skyTop, const glm::vec3& skyLow, const glm::vec3& seaNear,
                    const glm::vec3& seaFar, int horizon) {
        for (int y = 0; y < h_; ++y) {
            glm::vec3 c = y < horizon
                              ? mix(skyTop, skyLow, float(y) / std::max(1, horizon))
                              : mix(seaFar, seaNear, float(y - horizon) / std::max(1, h_ - horizon));
            for (int x = 0; x < w_; ++x) colour_[size_t(y) * w_ + x] = c;
        }
    }

    void triangle(const Shaded& t, const glm::vec3& sea) {
        double minX = std::floor(std::min({t.p[0].x, t.p[1].x, t.p[2].x}));
        double maxX = std::ceil(std::max({t.p[0].x, t.p[1].x, t.p[2].x}));
        double minY = std::floor(std::min({t.p[0].y, t.p[1].y, t.p[2].y}));
        double maxY = std::ceil(std::max({t.p[0].y, t.p[1].y, t.p[2].y}));
        int x0 = std::max(0, int(minX)), x1 = std::min(w_ - 1, int(maxX));
        int y0 = std::max(0, int(minY)), y1 = std::min(h_ - 1, int(maxY));
        auto edge = [](const glm::dvec3& a, const glm::dvec3& b, double x, double y) {
            return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        };
        double area = edge(t.p[0], t.p[1], t.p[2].x, t.p[2].y);
        if (std::abs(area) < 1e-12) return;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                double px = x + 0.5, py = y + 0.5;
                double w0 = edge(t.p[1], t.p[2], px, py) / area;
                double w1 = edge(t.p[2], t.p[0], px, py) / area;
                double w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                double z = w0 * t.p[0].z + w1 * t.p[1].z + w2 * t.p[2].z;
                size_t i = size_t(y) * w_ + x;
                if (z >= depth_[i]) continue;
                depth_[i] = z;
                glm::vec3 c = t.c[0] * float(w0) + t.c[1] * float(w1) + t.c[2] * float(w2);
                // What lies under the surface is seen through green water.
                float under = float(w0 * t.underwater[0] + w1 * t.underwater[1] + w2 * t.underwater[2]);
                colour_[i] = mix(c, sea, 0.72f * under);
            }
    }

    // Averages 2x2 blocks into the final picture (a little anti-aliasing).
    std::shared_ptr<Texture> downsample(const char* name) const {
        auto tex = std::make_shared<Texture>();
        tex->name = name;
        tex->width = w_ / 2;
        tex->height = h_ / 2;
        tex->rgba.resize(size_t(tex->width) * tex->height * 4);
        for (int y = 0; y < tex->height; ++y)
            for (int x = 0; x < tex->width; ++x) {
                glm::vec3 c(0);
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) c += colour_[size_t(2 * y + dy) * w_ + 2 * x + dx];
                c *= 0.25f;
                std::uint8_t* o = &tex->rgba[(size_t(y) * tex->width + x) * 4];
                for (int k = 0; k < 3; ++k)
                    o[k] = std::uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
                o[3] = 255;
            }
        return tex;
    }

private:
    int w_, h_;
    std::vector<glm::vec3> colour_;
    std::vector<double> depth_;
};

struct Part {
    const Mesh* mesh;
    Mat4 toWorld;
    Colour tint;
};

void collect(const GameObject& o, std::vector<Part>& out) {
    if (!o.activeSelf()) return;
    if (auto* mr = o.get<MeshRenderer>(); mr && mr->mesh && !mr->material.transparent)
        out.push_back({mr->mesh.get(), o.localToWorld(), mr->material.colour});
    for (auto* c : o.children()) collect(*c, out);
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
    const int W = width * 2, H = height * 2;
    Raster raster(W, H);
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
    raster.background({0.72f, 0.78f, 0.82f}, {0.89f, 0.90f, 0.89f}, {0.09f, 0.17f, 0.21f},
                      {0.28f, 0.37f, 0.40f}, horizon);
    const double shift = 0;
    for (auto& part : parts) {
        const Mesh& m = *part.mesh;
        glm::dmat3 normalToWorld = glm::transpose(glm::inverse(glm::dmat3(part.toWorld)));
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            Shaded t;
            for (int k = 0; k < 3; ++k) {
                std::uint32_t v = m.indices[i + k];
                Vec3 w = Vec3(part.toWorld * glm::dvec4(glm::dvec3(m.positions[v]), 1));
                Vec3 n = v < m.normals.size() ? glm::normalize(normalToWorld * glm::dvec3(m.normals[v]))
                                              : Vec3(0, 1, 0);
                glm::vec4 col = v < m.colours.size() ? m.colours[v] : glm::vec4(1);
                // Two-sided light: parts drawn from both faces read the same either way.
                double lambert = std::abs(glm::dot(n, sun));
                float light = float(0.38 + 0.62 * lambert);
                t.c[k] = glm::vec3(col.x * part.tint.r, col.y * part.tint.g, col.z * part.tint.b) * light;
                t.p[k] = {W * 0.5 + (glm::dot(w, right) - cx) * scale,
                          H * 0.5 - (glm::dot(w, up) - cy) * scale + shift, glm::dot(w, forward)};
                t.underwater[k] = w.y < 0;
            }
            raster.triangle(t, sea);
        }
    }
    if (boat) world.destroy(boat);
    return raster.downsample("boat portrait");
}

}  // namespace tf::content
