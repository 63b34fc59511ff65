#pragma once
// A small raster painter for the career screens' pictures: gradients, rectangles, ellipses
// and polygons with soft edges.
#include <memory>
#include <vector>

#include "engine/math.hpp"
#include "engine/scene.hpp"

namespace tf::content::art {

class Painter {
  public:
    Painter(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }
    // y grows downwards, like the picture's rows.
    void verticalGradient(int y0, int y1, Colour top, Colour bottom);
    void rect(double x0, double y0, double x1, double y1, Colour c);
    void ellipse(double cx, double cy, double rx, double ry, Colour c);
    void polygon(const std::vector<Vec2>& points, Colour c);
    void line(Vec2 a, Vec2 b, double width, Colour c);
    // One pixel blended over what is there (`coverage` 0..1): per-pixel art paints in loops.
    void plot(int x, int y, Colour c, double coverage = 1) { blend(x, y, c, coverage); }
    // Light speckle over a region, for waves and grain.
    void noise(int y0, int y1, double amount, unsigned seed);
    std::shared_ptr<Texture> texture(std::string name) const;

  private:
    void blend(int x, int y, Colour c, double coverage);
    int w_, h_;
    std::vector<float> px_;  // rgba
};

}  // namespace tf::content::art
