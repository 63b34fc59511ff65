/*
 * Builds a dome of directions and a tiling cloud texture once, then draws the sky each frame with
 * a single indexed call whose look is set by uniforms. SkyPass::init fills in the uniform
 * locations, the geometry, the index count and the noise texture that SkyPass::draw relies on, so
 * it has to succeed first. The dome is tested against the depth already in the buffer but writes
 * none, which is why the scene should be drawn before it. After a draw the depth test stays on,
 * while blending and face culling stay off, so a pass that follows must set the state it needs.
 */
#include "engine/render/sky_pass.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <iterator>

#include "engine/render/texture_cache.hpp"

namespace tf::render {

// Sums octaves of smoothed random lattices, each with twice the cells and 0.55 of the weight of
// the one before. A size of 256 runs five octaves, with 4, 8, 16, 32 and 64 cells. Sizes from 16
// up run at least one, which keeps the final division by the total weight away from zero. The same
// size and seed give the same texture.
std::vector<std::uint8_t> makeCloudNoise(int size, std::uint32_t seed) {
    std::vector<float> acc(static_cast<std::size_t>(size) * size, 0.0f);
    // The generator only shifts and XORs its state, so a zero state would stay zero for good; seed
    // 0 is therefore replaced by 1.
    std::uint32_t state = seed ? seed : 1;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Keeps the low 24 bits, as many as a float holds exactly, for a value from 0 to 1
        // inclusive.
        return (state & 0xFFFFFF) / float(0xFFFFFF);
    };
    float amplitude = 1, total = 0;
    for (int cells = 4; cells <= size / 4; cells *= 2) {
        std::vector<float> lattice(static_cast<std::size_t>(cells) * cells);
        for (auto& v : lattice) v = next();
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Position in lattice cells: at size 256 with 4 cells, x = 96 gives 1.5, half way
                // between lattice columns 1 and 2.
                const float fx = static_cast<float>(x) * cells / size;
                const float fy = static_cast<float>(y) * cells / size;
                const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
                const float tx = fx - x0, ty = fy - y0;
                // Smoothstep easing has zero slope at both ends, so no creases show along the
                // lattice lines. A fraction of 0.25 becomes about 0.156, while 0.5 stays 0.5.
                const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
                // Wrapping the lattice makes the texture tile seamlessly.
                auto at = [&](int i, int j) {
                    return lattice[static_cast<std::size_t>((j % cells) * cells + (i % cells))];
                };
                const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
                const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
                acc[static_cast<std::size_t>(y * size + x)] +=
                    amplitude * (top + (bottom - top) * sy);
            }
        }
        total += amplitude;
        amplitude *= 0.55f;
    }
    std::vector<std::uint8_t> out(acc.size());
    for (std::size_t i = 0; i < acc.size(); ++i) {
        // Dividing by the summed weights turns the octaves into an average within 0..1; the clamp
        // catches float rounding before the conversion to a byte.
        out[i] =
            static_cast<std::uint8_t>(std::lround(std::clamp(acc[i] / total, 0.0f, 1.0f) * 255));
    }
    return out;
}

// Needs a current GL context. If the program does not build, it returns before any geometry or
// texture is created, with the reason left in error.
bool SkyPass::init(ShaderDialect dialect, std::string& error) {
    if (!program_.build(dialect, skyShader(), error)) return false;
    const char* names[] = {"uViewProjection", "uZenith",     "uHorizon",    "uGround",
                           "uCloudColour",    "uCloudiness", "uCloudDrift", "uFogTint",
                           "uToSun",          "uGlowColour", "uDiscColour", "uSunCos",
                           "uCover",          "uFogColour",  "uClouds"};
    GLint* slots[] = {&loc_.viewProjection, &loc_.zenith,     &loc_.horizon,    &loc_.ground,
                      &loc_.cloudColour,    &loc_.cloudiness, &loc_.drift,      &loc_.fogTint,
                      &loc_.toSun,          &loc_.glowColour, &loc_.discColour, &loc_.sunCos,
                      &loc_.cover,          &loc_.fogColour,  &loc_.clouds};
    // Names and slots are paired by position alone, so a new uniform must go at the same index in
    // both arrays.
    for (std::size_t i = 0; i < std::size(names); ++i) *slots[i] = program_.uniform(names[i]);

    // Rings of the dome, closest together just above the horizon where the gradient and the
    // cloud layer change fastest.
    const double elevations[] = {-90, -20, -5, 0, 1.5, 4, 8, 13, 19, 27, 37, 50, 65, 80, 90};
    constexpr int kSegments = 48;
    std::vector<float> directions;
    for (double e : elevations) {
        const double el = e * kDegToRad;
        // Each ring has 49 vertices, the last repeating the first direction, so the indices below
        // never have to wrap round.
        for (int j = 0; j <= kSegments; ++j) {
            const double a = 2 * 3.14159265358979323846 * j / kSegments;
            directions.insert(directions.end(), {static_cast<float>(std::cos(el) * std::sin(a)),
                                                 static_cast<float>(std::sin(el)),
                                                 static_cast<float>(std::cos(el) * std::cos(a))});
        }
    }
    std::vector<std::uint32_t> indices;
    const auto row = static_cast<std::uint32_t>(kSegments + 1);
    for (std::uint32_t r = 0; r + 1 < std::size(elevations); ++r) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kSegments); ++j) {
            // Here a and b are neighbours on one ring, and c and d lie above them on the next. The
            // 14 bands of 48 cells, two triangles each, make 4032 indices.
            const std::uint32_t a = r * row + j, b = a + 1, c = a + row, d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
    vao_ = makeVertexArray();
    vbo_ = makeBuffer();
    ibo_ = makeBuffer();
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(float)),
                 directions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    // The vertex array remembers the element buffer binding, so this has to happen while it is
    // bound; draw then binds only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(indices.size());

    constexpr int n = 256;
    const auto noise = makeCloudNoise(n, 0x7f4a7c15u);
    clouds_ = makeTexture();
    uploadWithMipmaps(clouds_.get(), n, n, 1, noise.data(), true, false);
    return true;
}

void SkyPass::draw(const FrameView& view, const Sky& sky, DrawStats& stats) {
    if (view.camera->orthographic) return;
    const float cloudiness = static_cast<float>(std::clamp(sky.cloudiness, 0.0, 1.0));
    // Zero without a sun or under full cloud. It fades the glow and also decides below whether the
    // disc is shown.
    const float clear = (1.0f - cloudiness) * (view.sun.present ? 1.0f : 0.0f);
    const glm::vec3 sun = rgb(sky.sunColour);
    // The overcast greying of the vertex shader, for the sun's glow.
    const float grey = glm::dot(sun, glm::vec3(0.3f, 0.55f, 0.15f));
    // With a sun and cloudiness 0.5, the colour moves 30% towards grey and is then scaled by 0.85
    // and 0.5, to 0.425 of its strength.
    const glm::vec3 glow =
        glm::mix(sun, glm::vec3(grey), cloudiness * 0.6f) * (1.0f - 0.3f * cloudiness) * clear;
    program_.use();
    glUniformMatrix4fv(loc_.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(loc_.zenith, 1, glm::value_ptr(rgb(sky.zenith)));
    glUniform3fv(loc_.horizon, 1, glm::value_ptr(rgb(sky.horizon)));
    glUniform3fv(loc_.ground, 1, glm::value_ptr(rgb(sky.ground)));
    const glm::vec3 cloudColour =
        glm::mix(glm::vec3(0.93f, 0.93f, 0.92f), glm::vec3(0.47f, 0.49f, 0.52f), cloudiness);
    glUniform3fv(loc_.cloudColour, 1, glm::value_ptr(cloudColour));
    glUniform1f(loc_.cloudiness, cloudiness);
    // The clouds drift slowly with the wind, in game time.
    const double drift = std::fmod(view.time * 0.002, 1.0);
    glUniform2f(loc_.drift, static_cast<float>(drift), static_cast<float>(drift * 0.37));
    const float far = static_cast<float>(view.drawDistance);
    // Takes the fog found at the draw distance, so the sky is tinted as strongly as geometry at
    // the far limit.
    const float fogAmount = view.fog.mode ? 1.0f - view.fog.visibility(far) : 0.0f;
    glUniform4f(loc_.fogTint, view.fog.colour.x, view.fog.colour.y, view.fog.colour.z, fogAmount);
    glUniform3fv(loc_.fogColour, 1, glm::value_ptr(view.fog.colour));
    const glm::vec3 toSun = -glm::normalize(view.sun.direction);
    glUniform3fv(loc_.toSun, 1, glm::value_ptr(toSun));
    glUniform3fv(loc_.glowColour, 1, glm::value_ptr(glow));
    glUniform3fv(loc_.discColour, 1, glm::value_ptr(sun * 1.4f));
    // The sun size is a diameter in degrees, halved here to an angular radius: size 2 gives 1
    // degree, whose cosine is about 0.99985.
    const double radius = std::clamp(sky.sunSize, 0.05, 30.0) * 0.5 * kDegToRad;
    // No sun, or an overcast sky: a disc no direction can reach.
    glUniform1f(loc_.sunCos, clear > 0 ? static_cast<float>(std::cos(radius)) : 2.0f);
    // Both values fall as cloud builds up, from 0.78 and 1.02 in a clear sky to 0.18 and 0.57 when
    // overcast.
    glUniform2f(loc_.cover, 0.78f - cloudiness * 0.6f, 1.02f - cloudiness * 0.45f);
    glUniform1i(loc_.clouds, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, clouds_.get());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    // The dome is seen from inside, so without culling the winding of its triangles does not
    // matter.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_.get());
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // Depth writes must come back on, because glClear obeys the mask too and would otherwise leave
    // the old depth in place.
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    stats.triangles += indexCount_ / 3;
}

}  // namespace tf::render
