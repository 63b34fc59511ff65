/*
 * Builds up shapes as one byte of coverage per pixel and then lays them over an image in a single
 * ink. segment and disc measure the distance from each pixel centre to the shape and pass the
 * resulting coverage to add, which keeps the larger value. Call clear between inks, or composite
 * paints the earlier shapes again.
 */
#include "content/terrain/chart_canvas.hpp"

#include <algorithm>
#include <cmath>

namespace tf::content {

void CoverageLayer::add(int x, int y, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    auto& c = coverage_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                        static_cast<std::size_t>(x)];
    // Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. The cap at 1 keeps the value within
    // a byte.
    const auto v = static_cast<std::uint8_t>(std::min(coverage, 1.0f) * 255 + 0.5f);
    c = std::max(c, v);
}

void CoverageLayer::segment(double x0, double y0, double x1, double y1, double width) {
    // Coverage reaches zero half a pixel beyond the edge, so one extra pixel is enough for the
    // box.
    const double reach = width / 2 + 1;
    const int minX = static_cast<int>(std::floor(std::min(x0, x1) - reach));
    const int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + reach));
    const int minY = static_cast<int>(std::floor(std::min(y0, y1) - reach));
    const int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + reach));
    const double dx = x1 - x0, dy = y1 - y0;
    const double len2 = dx * dx + dy * dy;
    for (int y = std::max(minY, 0); y <= std::min(maxY, height_ - 1); ++y)
        for (int x = std::max(minX, 0); x <= std::min(maxX, width_ - 1); ++x) {
            const double px = x + 0.5 - x0, py = y + 0.5 - y0;
            // Clamping to the ends gives the line round caps. A segment of zero length takes t = 0
            // and becomes a dot.
            const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0;
            const double ex = px - t * dx, ey = py - t * dy;
            const double d = std::sqrt(ex * ex + ey * ey);
            add(x, y, static_cast<float>(std::clamp(width / 2 + 0.5 - d, 0.0, 1.0)));
        }
}

void CoverageLayer::disc(double cx, double cy, double radius) {
    for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y)
        for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1);
             ++x) {
            const double ex = x + 0.5 - cx, ey = y + 0.5 - cy;
            const double d = std::sqrt(ex * ex + ey * ey);
            add(x, y, static_cast<float>(std::clamp(radius + 0.5 - d, 0.0, 1.0)));
        }
}

void CoverageLayer::composite(std::vector<std::uint8_t>& rgba, const Ink& ink) const {
    const float inkRgb[3] = {ink.r * 255, ink.g * 255, ink.b * 255};
    for (std::size_t i = 0; i < coverage_.size(); ++i) {
        if (!coverage_[i]) continue;
        // The image's own alpha byte is left alone; ink.a only weakens the blend.
        const float a = coverage_[i] / 255.0f * ink.a;
        for (std::size_t k = 0; k < 3; ++k) {
            std::uint8_t& p = rgba[i * 4 + k];
            p = static_cast<std::uint8_t>(p + (inkRgb[k] - p) * a + 0.5f);
        }
    }
}

void CoverageLayer::clear() {
    std::fill(coverage_.begin(), coverage_.end(), 0);
}

}  // namespace tf::content
