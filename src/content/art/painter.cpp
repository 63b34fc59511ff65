/*
 * Draws smooth-edged shapes into a floating-point RGBA buffer and turns the result into an 8-bit
 * texture. The shapes all end in blend(), which clips to the picture and mixes over what is
 * already there, so the order of calls decides what covers what. Rectangles and lines are drawn as
 * polygons, while noise changes the stored colours directly. Export reads the buffer without
 * changing it.
 */
#include "content/art/painter.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace tf::content::art {

Painter::Painter(int width, int height)
    : w_(width), h_(height), px_(static_cast<size_t>(width * height * 4), 0.0f) {}

// Colour is stored multiplied by its alpha: opaque white at coverage 0.5 on an empty pixel leaves
// 0.5 in all four channels. Callers may pass coverage outside 0 to 1, since it is clamped here.
void Painter::blend(int x, int y, Colour c, double coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float a = static_cast<float>(std::clamp(coverage, 0.0, 1.0)) * c.a;
    if (a <= 0) return;
    float* p = &px_[static_cast<size_t>((y * w_ + x) * 4)];
    p[0] = p[0] * (1 - a) + c.r * a;
    p[1] = p[1] * (1 - a) + c.g * a;
    p[2] = p[2] * (1 - a) + c.b * a;
    p[3] = p[3] * (1 - a) + a;
}

void Painter::verticalGradient(int y0, int y1, Colour top, Colour bottom) {
    for (int y = std::max(0, y0); y < std::min(h_, y1); ++y) {
        // The last row, y1 - 1, gets the full bottom colour: rows 10 to 14 of a 10..15 gradient
        // take t = 0, 0.25, 0.5, 0.75, 1. A single row takes the top colour, avoiding a division
        // by zero.
        const double t = y1 > y0 + 1 ? double(y - y0) / (y1 - y0 - 1) : 0;
        const Colour c = lerp(top, bottom, t);
        for (int x = 0; x < w_; ++x) blend(x, y, c, 1);
    }
}

void Painter::rect(double x0, double y0, double x1, double y1, Colour c) {
    polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c);
}

void Painter::ellipse(double cx, double cy, double rx, double ry, Colour c) {
    const int ys = std::max(0, int(cy - ry - 1)), ye = std::min(h_ - 1, int(cy + ry + 1));
    const int xs = std::max(0, int(cx - rx - 1)), xe = std::min(w_ - 1, int(cx + rx + 1));
    for (int y = ys; y <= ye; ++y)
        for (int x = xs; x <= xe; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            // Roughly the distance to the edge in pixels, negative inside. For a circle of radius
            // 10, a pixel centre 10.25 away gives d = 0.25 and coverage 0.25. Both radii must be
            // above zero.
            const double d = (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
            blend(x, y, c, 0.5 - d);
        }
}

void Painter::polygon(const std::vector<Vec2>& pts, Colour c) {
    if (pts.size() < 3) return;
    double minY = pts[0].y, maxY = pts[0].y;
    for (const Vec2& p : pts) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    // Four sub-rows a pixel row smooth the top and bottom edges; the sides get coverage.
    constexpr int kSub = 4;
    std::vector<double> cover(static_cast<size_t>(w_));
    for (int y = std::max(0, int(minY)); y <= std::min(h_ - 1, int(maxY)); ++y) {
        std::fill(cover.begin(), cover.end(), 0.0);
        for (int s = 0; s < kSub; ++s) {
            const double sy = y + (s + 0.5) / kSub;
            std::vector<double> xs;
            for (size_t i = 0; i < pts.size(); ++i) {
                const Vec2& a = pts[i];
                const Vec2& b = pts[(i + 1) % pts.size()];
                // Counting only one end of an edge keeps a shared corner from being crossed twice,
                // and skips level edges, whose height would be a zero divisor below.
                if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                    xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            std::sort(xs.begin(), xs.end());
            // Crossings are filled in pairs, so an area the outline encloses twice stays empty.
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                const double x0 = xs[i], x1 = xs[i + 1];
                for (int x = std::max(0, int(x0)); x <= std::min(w_ - 1, int(x1)); ++x) {
                    // A span from 2.25 to 4.5 covers 0.75 of pixel 2, all of pixel 3 and half of
                    // pixel 4.
                    const double l = std::max(x0, double(x)), r = std::min(x1, double(x + 1));
                    if (r > l) cover[static_cast<size_t>(x)] += (r - l) / kSub;
                }
            }
        }
        // Blended once per row from the summed coverage; blending each sub-row would build up a
        // translucent colour wrongly.
        for (int x = 0; x < w_; ++x)
            if (cover[static_cast<size_t>(x)] > 0) blend(x, y, c, cover[static_cast<size_t>(x)]);
    }
}

void Painter::line(Vec2 a, Vec2 b, double width, Colour c) {
    Vec2 d = b - a;
    const double len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0) return;
    // Half the width to either side, with ends cut square at a and b.
    const Vec2 n = Vec2(-d.y, d.x) / len * (width / 2);
    polygon({a + n, b + n, b - n, a - n}, c);
}

void Painter::noise(int y0, int y1, double amount, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1, 1);
    for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
        for (int x = 0; x < w_; ++x) {
            float* p = &px_[static_cast<size_t>((y * w_ + x) * 4)];
            // One value for all three channels shifts brightness; alpha stays as it was.
            const float v = static_cast<float>(amount) * u(rng);
            for (int k = 0; k < 3; ++k) p[k] = std::clamp(p[k] + v, 0.0f, 1.0f);
        }
}

void Painter::paintInto(Texture& t, int shrink) const {
    shrink = std::max(1, shrink);
    // A texture painted in the background has its size from the start, read meanwhile.
    if (t.width != w_ / shrink) t.width = w_ / shrink;
    if (t.height != h_ / shrink) t.height = h_ / shrink;
    // Integer division drops leftover pixels: a width of 10 shrunk by 4 gives 2.
    t.rgba.resize(static_cast<std::size_t>(t.width) * t.height * 4);
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    if (shrink == 1) {
        for (std::size_t i = 0; i < px_.size(); ++i) t.rgba[i] = byte(px_[i]);
        return;
    }
    const float share = 1.0f / static_cast<float>(shrink * shrink);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            for (int k = 0; k < 4; ++k) {
                float sum = 0;
                for (int dy = 0; dy < shrink; ++dy)
                    for (int dx = 0; dx < shrink; ++dx)
                        sum +=
                            px_[(static_cast<std::size_t>(y * shrink + dy) * w_ + x * shrink + dx) *
                                    4 +
                                k];
                t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4 + k] = byte(sum * share);
            }
}

std::shared_ptr<Texture> Painter::texture(std::string name, int shrink) const {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    paintInto(*t, shrink);
    return t;
}

}  // namespace tf::content::art
