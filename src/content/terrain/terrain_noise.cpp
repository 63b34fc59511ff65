/*
 * Makes repeatable noise from node indices and a seed, and applies a noise value to a height.
 * terrainNoise() blends hashed lattice values in two octaves for one node; terrainNoiseField()
 * does the same for a whole grid starting at node (0, 0), with lattice and weights worked out
 * beforehand. The blending formula therefore stands in two places, and a change to one must be
 * made in the other. roughen() is independent of both and takes its noise as an argument.
 */
#include "content/terrain/terrain_noise.hpp"

#include <algorithm>
#include <cmath>

namespace tf::content {
namespace {

// Sea floor about +-3 m, land about +-8 m, as the prototype of the terrain looked right.
constexpr double kSeaAmplitude = 3;
constexpr double kLandAmplitude = 8;

// A pure function of its arguments, so cells that share a lattice point agree on its value. The
// arithmetic is unsigned, so overflow wraps and negative indices are well defined.
double lattice(std::int64_t i, std::int64_t j, std::uint32_t seed) {
    std::uint64_t h = static_cast<std::uint64_t>(i) * 0x9e3779b97f4a7c15ull ^
                      static_cast<std::uint64_t>(j) * 0xc2b2ae3d27d4eb4full ^
                      (static_cast<std::uint64_t>(seed) << 17);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    // Keeps the top 53 bits, which a double holds exactly, and scales them by 2 / 2^53: zero gives
    // -1 and the largest value falls just short of 1.
    return static_cast<double>(h >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

// The slope is zero at 0 and 1, so no crease shows where lattice cells meet.
double fade(double t) {
    return t * t * (3 - 2 * t);
}

// The two octaves: lattice spacing in nodes, weight, and how each perturbs the seed.
constexpr int kSpacing[2] = {3, 8};
// The weights add up to 1, which keeps the sum within the -1 to 1 range of a single octave.
constexpr double kWeight[2] = {0.6, 0.4};
constexpr std::uint32_t kSeedMix[2] = {0, 0x5bd1e995u};

double octave(int column, int row, int spacing, std::uint32_t seed) {
    // Integer division rounds towards zero, so negative indices are shifted to round down. Column
    // -1 with spacing 3 gives i = -1 and u = 2/3, not a negative fraction.
    const std::int64_t i = column >= 0 ? column / spacing : (column - spacing + 1) / spacing;
    const std::int64_t j = row >= 0 ? row / spacing : (row - spacing + 1) / spacing;
    const double u = double(column - i * spacing) / spacing;
    const double v = double(row - j * spacing) / spacing;
    const double su = fade(u), sv = fade(v);
    const double a = lattice(i, j, seed), b = lattice(i + 1, j, seed);
    const double c = lattice(i, j + 1, seed), d = lattice(i + 1, j + 1, seed);
    return (a + (b - a) * su) * (1 - sv) + (c + (d - c) * su) * sv;
}

}  // namespace

double terrainNoise(int column, int row, std::uint32_t seed) {
    double sum = 0;
    for (int o = 0; o < 2; ++o)
        sum += kWeight[o] * octave(column, row, kSpacing[o], seed ^ kSeedMix[o]);
    return sum;
}

// A zero or negative size gives an empty field.
std::vector<float> terrainNoiseField(int columns, int rows, std::uint32_t seed) {
    std::vector<float> field(static_cast<std::size_t>(std::max(columns, 0)) *
                             static_cast<std::size_t>(std::max(rows, 0)));
    if (field.empty()) return field;
    std::vector<double> sums(field.size(), 0.0);
    for (int o = 0; o < 2; ++o) {
        const int s = kSpacing[o];
        // Each cell also needs the lattice point after it: 7 columns at spacing 3 reach cell 2,
        // which uses points 0 to 3, and 7 / 3 + 2 = 4.
        const int latticeColumns = columns / s + 2, latticeRows = rows / s + 2;
        std::vector<double> lat(static_cast<std::size_t>(latticeColumns) *
                                static_cast<std::size_t>(latticeRows));
        for (int j = 0; j < latticeRows; ++j)
            for (int i = 0; i < latticeColumns; ++i)
                lat[static_cast<std::size_t>(j) * static_cast<std::size_t>(latticeColumns) +
                    static_cast<std::size_t>(i)] = lattice(i, j, seed ^ kSeedMix[o]);
        std::vector<double> weight(static_cast<std::size_t>(s));
        // The position within a cell repeats every s nodes, so s weights serve all rows and
        // columns.
        for (int k = 0; k < s; ++k) weight[static_cast<std::size_t>(k)] = fade(double(k) / s);
        for (int r = 0; r < rows; ++r) {
            const int j = r / s;
            const double sv = weight[static_cast<std::size_t>(r % s)];
            const double* south =
                &lat[static_cast<std::size_t>(j) * static_cast<std::size_t>(latticeColumns)];
            const double* north = south + latticeColumns;
            double* out = &sums[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns)];
            for (int c = 0; c < columns; ++c) {
                const int i = c / s;
                const double su = weight[static_cast<std::size_t>(c % s)];
                const double a = south[i], b = south[i + 1], cc = north[i], d = north[i + 1];
                out[c] += kWeight[o] * ((a + (b - a) * su) * (1 - sv) + (cc + (d - cc) * su) * sv);
            }
        }
    }
    for (std::size_t i = 0; i < field.size(); ++i) field[i] = static_cast<float>(sums[i]);
    return field;
}

// Noise must lie within -1 to 1 for the shore to stay put. A height of 8 with noise -1 becomes 8 -
// 8 * 8 / 16 = 4, -3 with noise 1 becomes -1.5, and 0 stays 0.
double roughen(double h, double noise) {
    const double amplitude = h < 0 ? kSeaAmplitude : kLandAmplitude;
    const double a = std::abs(h);
    // a / (a + amplitude) < 1, so the change is always smaller than the distance to sea level.
    return h + noise * amplitude * a / (a + amplitude);
}

}  // namespace tf::content
