#pragma once
// Drawing on an RGBA8 image for the sea chart: coverage layers that lines and glyphs are
// drawn into, then laid over the image in one ink.
#include <cstdint>
#include <vector>

namespace tf::content {

struct Ink {
    float r, g, b, a;
};

// Per-pixel coverage 0..1 (stored as bytes), overlapping strokes take the larger value so
// polylines have no dark joints.
class CoverageLayer {
  public:
    CoverageLayer(int width, int height)
        : width_(width),
          height_(height),
          coverage_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    void add(int x, int y, float coverage);
    // An antialiased segment of the given width, in pixel coordinates (y down).
    void segment(double x0, double y0, double x1, double y1, double width);
    void disc(double cx, double cy, double radius);
    // Blends the layer into `rgba` (rows top to bottom, same size) in one ink.
    void composite(std::vector<std::uint8_t>& rgba, const Ink& ink) const;
    void clear();

  private:
    int width_, height_;
    std::vector<std::uint8_t> coverage_;
};

}  // namespace tf::content
