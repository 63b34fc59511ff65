#pragma once
// A 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty) for the interface's rotated and
// scaled nodes.
#include <cmath>

#include "engine/render/quad_batch.hpp"

namespace tf::render {

struct Affine2 {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine2 scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine2 rotation(double degrees) {
        const double r = degrees * 3.14159265358979323846 / 180.0;
        return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Point2 apply(double x, double y) const {
        return {static_cast<float>(a * x + c * y + tx), static_cast<float>(b * x + d * y + ty)};
    }
    // Only moves (and scales evenly along the axes): text can then snap to whole pixels.
    bool axisAligned() const { return std::abs(b) < 1e-9 && std::abs(c) < 1e-9; }
};

}  // namespace tf::render
