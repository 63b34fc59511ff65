/*
 * Draws the sea as one disc of rings that follows the camera, while its swell and ripples are tied
 * to world positions. init builds the shader, the ripple texture and the grid once and must
 * succeed before draw is called. Each draw sets the uniforms and issues a single indexed call.
 * Wave phases and ripple offsets are worked out in double and reduced to a small range before they
 * become floats, so the pattern stays steady far from the origin.
 */
#include "engine/render/water_pass.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/render/texture_cache.hpp"

namespace tf::render {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kGravity = 9.81;
constexpr double kInnerRadius = 0.75;   // metres
constexpr double kOuterRadius = 30000;  // past any far clip the game uses
constexpr double kSnap = 0.5;           // the grid steps with the camera, against crawling

// The amplitude is multiplied by the water's wave height setting before it reaches the shader.
struct Wave {
    double wavelength, amplitude, turn;  // turn: degrees from the wind
};
// Long swells that move the surface.
constexpr Wave kSwells[4] = {{38, 0.22, 0}, {21, 0.12, 25}, {13, 0.07, -35}, {8, 0.035, 60}};
// The ripple texture's two layers: metres a tile, and how fast each drifts downwind.
constexpr double kRippleTile[2] = {11.0, 3.7};
constexpr double kRippleDrift[2] = {0.45, 0.22};  // metres a second
constexpr float kRippleSlope = 0.16f;

void waveUniforms(const Wave* waves, int n, double windDegrees, double amplitudeScale, double cx,
                  double cz, double t, std::vector<glm::vec4>& params, std::vector<float>& phases) {
    // The vectors are emptied first, so the caller may pass used ones; afterwards each holds n
    // entries.
    params.clear();
    phases.clear();
    for (int i = 0; i < n; ++i) {
        // Yaw 0 heads along +z and 90 degrees along +x.
        const double yaw = (windDegrees + waves[i].turn) * kDegToRad;
        const double dx = std::sin(yaw), dz = std::cos(yaw);
        const double k = kTwoPi / waves[i].wavelength;
        // The deep-water relation: long waves run faster than short ones. For 38 m, k is 0.165 and
        // omega 1.27 radians a second, a period of about 4.9 seconds.
        const double omega = std::sqrt(kGravity * k);
        // The phase at the grid centre, worked out in double: far out on the map the
        // products are too large for the shader's floats.
        const double phase = std::fmod(k * (dx * cx + dz * cz) - omega * t, kTwoPi);
        // Packed as direction x, direction z, wave number and amplitude.
        params.push_back(glm::vec4(static_cast<float>(dx), static_cast<float>(dz),
                                   static_cast<float>(k),
                                   static_cast<float>(waves[i].amplitude * amplitudeScale)));
        phases.push_back(static_cast<float>(phase));
    }
}

}  // namespace

// Adds up cosine waves and stores the slopes along x and z in red and green; blue and alpha are
// constant. The same size and seed give the same picture. `size` squared times the number of waves
// sets the cost.
std::vector<std::uint8_t> makeRippleSlopes(int size, std::uint32_t seed) {
    // Whole numbers of waves across the tile keep it seamless.
    struct Component {
        int m, n;
        double amplitude, phase;
    };
    std::vector<Component> waves;
    std::uint32_t state = seed ? seed : 1;
    const auto next = [&] {
        // The low bits of such a generator repeat after a short cycle, so the value is taken from
        // bits 8 to 23 and scaled to 0 to 1.
        state = state * 1664525u + 1013904223u;
        return ((state >> 8) & 0xFFFF) / 65535.0;
    };
    for (int m = -8; m <= 8; ++m) {
        for (int n = -8; n <= 8; ++n) {
            const double k = std::sqrt(m * m + n * n);
            // Keeps about one in six of the waves with 2 to 8 periods across the tile. A random
            // number is drawn only for those in range, so changing the limits or the order of the
            // tests changes the whole pattern.
            if (k < 2 || k > 8 || next() > 0.16) continue;
            // Shorter waves are weaker: k = 4 gets an amplitude of 1 / 8.
            waves.push_back({m, n, 1.0 / (k * std::sqrt(k)), next() * kTwoPi});
        }
    }
    std::vector<double> sx(static_cast<std::size_t>(size) * size), sz(sx.size());
    // Starts just above zero so that a tile without waves does not divide by zero and comes out
    // flat.
    double largest = 1e-9;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double dx = 0, dz = 0;
            const double u = static_cast<double>(x) / size, v = static_cast<double>(y) / size;
            for (const auto& w : waves) {
                const double c = std::cos(kTwoPi * (w.m * u + w.n * v) + w.phase) * w.amplitude;
                // The slope of a sine wave is a cosine times its wave number. The common factor of
                // two pi is left out because the result is scaled by its largest value.
                dx += c * w.m;
                dz += c * w.n;
            }
            const std::size_t i = static_cast<std::size_t>(y) * size + x;
            sx[i] = dx;
            sz[i] = dz;
            // One maximum serves both axes; separate ones would bend the slope directions.
            largest = std::max({largest, std::abs(dx), std::abs(dz)});
        }
    }
    std::vector<std::uint8_t> rgba(sx.size() * 4);
    for (std::size_t i = 0; i < sx.size(); ++i) {
        // Slopes from -largest to +largest map to 0 to 255, and a level surface is stored as 128.
        rgba[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(127.5 + 127.5 * sx[i] / largest));
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(127.5 + 127.5 * sz[i] / largest));
        rgba[i * 4 + 2] = 128;
        rgba[i * 4 + 3] = 255;
    }
    return rgba;
}

bool WaterPass::init(ShaderDialect dialect, int rings, int segments, bool light,
                     std::string& error) {
    // On failure it returns before any texture or buffer is made.
    if (!program_.build(dialect, waterShader(light), error)) return false;
    loc_.centre = program_.uniform("uCentre");
    loc_.viewProjection = program_.uniform("uViewProjection");
    loc_.fade = program_.uniform("uFadeDistance");
    loc_.swell = program_.uniform("uSwell");
    loc_.swellPhase = program_.uniform("uSwellPhase");
    loc_.rippleScale = program_.uniform("uRippleScale");
    loc_.rippleOffset = program_.uniform("uRippleOffset");
    loc_.ripples = program_.uniform("uRipples");
    loc_.rippleStrength = program_.uniform("uRippleStrength");
    loc_.deep = program_.uniform("uDeep");
    loc_.steel = program_.uniform("uSteel");
    loc_.zenith = program_.uniform("uZenith");
    loc_.horizon = program_.uniform("uHorizon");
    loc_.below = program_.uniform("uBelowColour");
    loc_.toSun = program_.uniform("uToSun");
    loc_.sunColour = program_.uniform("uSunColour");
    loc_.eyeBelow = program_.uniform("uEyeBelow");
    loc_.opacity = program_.uniform("uOpacity");
    loc_.fog.find(program_);

    constexpr int kRippleSize = 128;
    const auto slopes = makeRippleSlopes(kRippleSize, 0x2545F491u);
    ripples_ = makeTexture();
    // Sent up directly rather than through uploadRgba, whose row flip would reverse v against the
    // z slopes. The texture must repeat, as the ripples tile the sea.
    uploadWithMipmaps(ripples_.get(), kRippleSize, kRippleSize, 4, slopes.data(), true, false);

    // Fewer rings or segments than this are raised, which also keeps the division and the modulo
    // below away from zero.
    rings = std::max(rings, 4);
    segments = std::max(segments, 8);
    // Vertex 0 is the centre of the disc; the rings follow it, starting at index 1.
    std::vector<float> grid{0, 0};
    // Each ring is a fixed factor wider than the last, which puts the detail near the camera. With
    // 4 rings the factor is 14.1 and the radii are 0.75, 10.6, 150, 2121 and 30000.
    const double growth = std::pow(kOuterRadius / kInnerRadius, 1.0 / rings);
    for (int k = 0; k <= rings; ++k) {
        const double r = kInnerRadius * std::pow(growth, k);
        for (int j = 0; j < segments; ++j) {
            const double a = kTwoPi * j / segments;
            grid.push_back(static_cast<float>(r * std::cos(a)));
            grid.push_back(static_cast<float>(r * std::sin(a)));
        }
    }
    std::vector<std::uint32_t> indices;
    // The modulo closes the ring without a duplicate vertex: with 8 segments, at(1, 8) is 9, the
    // same as at(1, 0).
    const auto at = [&](int ring, int j) {
        return static_cast<std::uint32_t>(1 + ring * segments + (j % segments));
    };
    // A fan from the centre fills the innermost ring.
    for (int j = 0; j < segments; ++j) {
        indices.insert(indices.end(), {0u, at(0, j), at(0, j + 1)});
    }
    // Two triangles join each cell to the next ring out. With 4 rings and 8 segments there are 24
    // + 192 = 216 indices.
    for (int k = 0; k < rings; ++k) {
        for (int j = 0; j < segments; ++j) {
            indices.insert(indices.end(), {at(k, j), at(k + 1, j), at(k + 1, j + 1), at(k, j),
                                           at(k + 1, j + 1), at(k, j + 1)});
        }
    }
    vao_ = makeVertexArray();
    vbo_ = makeBuffer();
    ibo_ = makeBuffer();
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // The vertex array records this binding, so it must be bound here while the array is; draw
    // then binds the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(indices.size());
    return true;
}

void WaterPass::draw(const FrameView& view, const WaterSettings& water, const Sky& sky,
                     DrawStats& stats) {
    if (!water.enabled || !view.sees(water.layer)) return;
    // An eye at x = 12.3 puts the centre at 12.5. The height is not snapped.
    const double cx = std::round(view.eye.x / kSnap) * kSnap;
    const double cz = std::round(view.eye.z / kSnap) * kSnap;
    const glm::vec3 centre = view.relative(Vec3(cx, water.height, cz));
    const double amplitude = std::clamp(water.waveHeight, 0.0, 10.0);

    std::vector<glm::vec4> params;
    std::vector<float> phases;
    // Uniform calls act on the program in use, so this must come before them.
    program_.use();
    glUniform3fv(loc_.centre, 1, glm::value_ptr(centre));
    glUniformMatrix4fv(loc_.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform1f(loc_.fade, 400.0f);
    waveUniforms(kSwells, 4, water.windDirection, amplitude, cx, cz, view.time, params, phases);
    // All four swells go up in one call, which relies on the vector holding exactly the four
    // entries asked for above.
    glUniform4fv(loc_.swell, 4, glm::value_ptr(params[0]));
    glUniform4fv(loc_.swellPhase, 1, phases.data());
    // Ripple layers anchored to the world (the grid moves, the pattern must not) and drifting
    // downwind; the offsets are worked out in double and wrapped to one tile.
    const double wind = water.windDirection * kDegToRad;
    float offsets[4];
    for (int layer = 0; layer < 2; ++layer) {
        const double drift = kRippleDrift[layer] * view.time;
        const double u = (cx + std::sin(wind) * drift) / kRippleTile[layer];
        const double v = (cz + std::cos(wind) * drift) / kRippleTile[layer];
        // Subtracting the floor gives 0 to 1 for negative positions too: -0.3 becomes 0.7.
        // Dropping whole tiles changes nothing in a repeating texture.
        offsets[layer * 2] = static_cast<float>(u - std::floor(u));
        offsets[layer * 2 + 1] = static_cast<float>(v - std::floor(v));
    }
    glUniform4f(loc_.rippleScale, static_cast<float>(1 / kRippleTile[0]),
                static_cast<float>(1 / kRippleTile[1]), 0, 0);
    glUniform4fv(loc_.rippleOffset, 1, offsets);
    // Ripples keep some life on a calm sea.
    glUniform1f(loc_.rippleStrength,
                kRippleSlope * static_cast<float>(std::clamp(0.4 + 0.6 * amplitude, 0.4, 2.0)));
    // The sampler reads unit 0, the unit the ripple texture is bound to next.
    glUniform1i(loc_.ripples, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, ripples_.get());
    glUniform3fv(loc_.deep, 1, glm::value_ptr(rgb(water.deep)));
    glUniform3fv(loc_.steel, 1, glm::value_ptr(rgb(water.steel)));
    glUniform3fv(loc_.zenith, 1, glm::value_ptr(rgb(sky.zenith)));
    glUniform3fv(loc_.horizon, 1, glm::value_ptr(rgb(sky.horizon)));
    glUniform3fv(loc_.below, 1, glm::value_ptr(rgb(water.below)));
    // Reversed, so that the shader gets the vector towards the sun.
    const glm::vec3 toSun = -glm::normalize(view.sun.direction);
    glUniform3fv(loc_.toSun, 1, glm::value_ptr(toSun));
    // Clouds dim the sunlight in proportion: a cloudiness of 0.25 leaves three quarters, and 1
    // leaves none.
    const glm::vec3 sunColour = view.sun.present
                                    ? view.sun.colour * (1.0f - static_cast<float>(sky.cloudiness))
                                    : glm::vec3(0);
    glUniform3fv(loc_.sunColour, 1, glm::value_ptr(sunColour));
    // Compared with the still water level; the swell is not taken into account.
    glUniform1f(loc_.eyeBelow, view.eye.y < water.height ? 1.0f : 0.0f);
    glUniform1f(loc_.opacity, static_cast<float>(std::clamp(water.opacity, 0.0, 1.0)));
    loc_.fog.set(view.fog, true);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The surface is seen from above and from below, so neither side may be culled. Depth is
    // written although the water is blended, so what is drawn later behind it fails a depth test.
    // None of this state is put back afterwards.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glBindVertexArray(vao_.get());
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    stats.triangles += indexCount_ / 3;
    ++stats.drawCalls;
}

}  // namespace tf::render
