#pragma once
// The game's CPU painter for its own pictures: the career screens' views, the helm's dials and
// icons, and the boats' portraits drawn from their models. Flat shapes with soft edges
// (gradients, rectangles, ellipses, polygons, lines) and depth-tested triangles with shading
// worked out per pixel, on one picture.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/scene.hpp"

namespace tf::content::art {

// A colour from 8-bit channels, opaque unless told otherwise.
inline Colour rgb(int r, int g, int b, int a = 255) {
    return Colour::rgba8(r, g, b, a);
}

class Painter {
  public:
    Painter(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }

    // ---- Flat shapes; y grows downwards, like the picture's rows. ----
    void verticalGradient(int y0, int y1, Colour top, Colour bottom);
    void rect(double x0, double y0, double x1, double y1, Colour c);
    void ellipse(double cx, double cy, double rx, double ry, Colour c);
    void polygon(const std::vector<Vec2>& points, Colour c);
    void line(Vec2 a, Vec2 b, double width, Colour c);
    // One pixel blended over what is there (`coverage` 0..1): per-pixel art paints in loops.
    void plot(int x, int y, Colour c, double coverage = 1) { blend(x, y, c, coverage); }
    // Light speckle over a region, for waves and grain.
    void noise(int y0, int y1, double amount, unsigned seed);

    // ---- Models: triangles in picture pixels (x right, y down) with a depth each corner. ----
    // Fills the pixels whose centres the triangle covers and that are nearer than what was
    // drawn there; `shade(w0, w1, w2)` gives the opaque colour from the pixel's weights of the
    // three corners.
    template <class Shade>
    void triangle(const glm::dvec3 (&p)[3], Shade&& shade);

    // The picture; `shrink` > 1 averages shrink x shrink blocks (smoothing models' edges).
    std::shared_ptr<Texture> texture(std::string name, int shrink = 1) const;
    // The same into an existing texture of the right size (one painted in the background).
    void paintInto(Texture& t, int shrink = 1) const;

  private:
    void blend(int x, int y, Colour c, double coverage);
    int w_, h_;
    std::vector<float> px_;      // rgba
    std::vector<double> depth_;  // made by the first triangle
};

template <class Shade>
void Painter::triangle(const glm::dvec3 (&p)[3], Shade&& shade) {
    if (depth_.empty()) depth_.assign(static_cast<std::size_t>(w_) * h_, 1e30);
    const int x0 = std::max(0, int(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    const int x1 = std::min(w_ - 1, int(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    const int y0 = std::max(0, int(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    const int y1 = std::min(h_ - 1, int(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    auto edge = [](const glm::dvec3& a, const glm::dvec3& b, double x, double y) {
        return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    };
    const double area = edge(p[0], p[1], p[2].x, p[2].y);
    if (std::abs(area) < 1e-12) return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double w0 = edge(p[1], p[2], px, py) / area;
            const double w1 = edge(p[2], p[0], px, py) / area;
            const double w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            const double z = w0 * p[0].z + w1 * p[1].z + w2 * p[2].z;
            const std::size_t i = static_cast<std::size_t>(y) * w_ + x;
            if (z >= depth_[i]) continue;
            depth_[i] = z;
            const glm::vec3 c = shade(w0, w1, w2);
            float* o = &px_[i * 4];
            o[0] = c.x;
            o[1] = c.y;
            o[2] = c.z;
            o[3] = 1;
        }
}

}  // namespace tf::content::art
