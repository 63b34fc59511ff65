/*
 * Finds distances with two passes of a one-dimensional transform over one grid of squared
 * distances. The grid starts at 0 on features and kFar elsewhere; the row pass works on what the
 * column pass left there. Roots are taken only at the end, because squares add up across the axes
 * and plain distances do not.
 */
#include "distance_transform.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tf::terrain_tool {
namespace {

// Finite on purpose: the difference of two infinities would be NaN in the crossing formula.
// Without a feature the final root gives 1e10.
constexpr double kFar = 1e20;

// Lower envelope of parabolas: d[q] = min over p of (q - p)^2 + f[p].
void squaredDistance1d(const double* f, int n, double* d, std::vector<int>& v,
                       std::vector<double>& z) {
    // v lists the parabolas on the envelope from left to right, and v[k] is the lowest between
    // z[k] and z[k + 1], hence one more bound than parabolas.
    v.resize(static_cast<std::size_t>(n));
    z.resize(static_cast<std::size_t>(n) + 1);
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    for (int q = 1; q < n; ++q) {
        double s;
        for (;;) {
            const int p = v[static_cast<std::size_t>(k)];
            // Where parabola q starts to undercut parabola p: with zero heights at p = 0 and q =
            // 4, s = 16 / 8 = 2.
            s = ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * (q - p));
            // A crossing at or before the start of the top parabola's range means that one is
            // hidden everywhere, so it is dropped and the one below is tried.
            if (s > z[static_cast<std::size_t>(k)] || k == 0) break;
            --k;
        }
        if (s <= z[static_cast<std::size_t>(k)]) s = z[static_cast<std::size_t>(k)];
        ++k;
        v[static_cast<std::size_t>(k)] = q;
        z[static_cast<std::size_t>(k)] = s;
        z[static_cast<std::size_t>(k) + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    // k only moves forward as q grows, which keeps this loop linear in n.
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<std::size_t>(k) + 1] < q) ++k;
        const int p = v[static_cast<std::size_t>(k)];
        d[q] = double(q - p) * (q - p) + f[p];
    }
}

}  // namespace

std::vector<float> distanceToFeature(const std::vector<std::uint8_t>& feature, int columns,
                                     int rows) {
    const auto cols = static_cast<std::size_t>(columns);
    const auto nRows = static_cast<std::size_t>(rows);
    std::vector<double> grid(cols * nRows);
    for (std::size_t i = 0; i < grid.size(); ++i) grid[i] = feature[i] ? 0.0 : kFar;

    std::vector<int> v;
    std::vector<double> z;
    std::vector<double> in(std::max(cols, nRows)), out(std::max(cols, nRows));
    // Columns first, then rows: the squared distance separates by axis.
    for (std::size_t c = 0; c < cols; ++c) {
        for (std::size_t r = 0; r < nRows; ++r) in[r] = grid[r * cols + c];
        squaredDistance1d(in.data(), rows, out.data(), v, z);
        for (std::size_t r = 0; r < nRows; ++r) grid[r * cols + c] = out[r];
    }
    for (std::size_t r = 0; r < nRows; ++r) {
        // The output needs its own buffer, since later cells still read the original f[p].
        squaredDistance1d(grid.data() + r * cols, columns, out.data(), v, z);
        for (std::size_t c = 0; c < cols; ++c) grid[r * cols + c] = out[c];
    }

    std::vector<float> result(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i)
        result[i] = static_cast<float>(std::sqrt(std::min(grid[i], kFar)));
    return result;
}

}  // namespace tf::terrain_tool
