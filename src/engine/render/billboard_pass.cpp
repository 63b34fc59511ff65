/*
 * Gathers sprites, line ribbons and particles as camera-relative quads in one vertex list, then
 * draws them blended. Each add call that has something to show opens a run, which marks its
 * stretch of the list with a texture, blend mode, distance and order. Drawing sorts these runs,
 * not the vertices, and merges neighbours that share state. After one successful init, a frame
 * goes begin, the add calls, then draw; without begin the previous frame's quads would be drawn
 * again.
 */
#include "engine/render/billboard_pass.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>

#include "engine/game_object.hpp"

namespace tf::render {

bool BillboardPass::init(ShaderDialect dialect, std::string& error) {
    if (!program_.build(dialect, billboardShader(), error)) return false;
    viewProjectionLoc_ = program_.uniform("uViewProjection");
    textureLoc_ = program_.uniform("uTexture");
    fog_.find(program_);
    vao_ = makeVertexArray();
    vbo_ = makeBuffer();
    ibo_ = makeBuffer();
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    // Offsets count four-byte floats in the order quad() fills them: position at byte 0, texture
    // coordinates at 12, colour at 20, fog at 36. A change to the vertex must be made in both
    // places.
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * 4));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * 4));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(9 * 4));
    // The vertex array records this binding, so it has to happen before the array is unbound;
    // draw() then gets the indices by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.get());
    glBindVertexArray(0);
    return true;
}

void BillboardPass::begin() {
    vertices_.clear();
    runs_.clear();
}

// The run starts at the current end of the vertex list with a count of 0. The caller appends its
// quads and then sets the count, before another run is opened, since growing the list may move
// this one.
BillboardPass::Run& BillboardPass::openRun(GLuint texture, bool additive, float distance,
                                           int order) {
    runs_.push_back({texture, additive, distance, order, vertices_.size(), 0});
    return runs_.back();
}

// Corners must go round the quad in order, because the indices split it into triangles 0-1-2 and
// 0-2-3.
void BillboardPass::quad(const glm::vec3 c[4], const glm::vec2 uv[4], const glm::vec4& col,
                         float fog) {
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back(
            {c[i].x, c[i].y, c[i].z, uv[i].x, uv[i].y, col.x, col.y, col.z, col.w, fog});
    }
}

// Hidden, fully transparent and culled sprites return before a run is opened, so they leave
// nothing behind to sort.
void BillboardPass::addSprite(const SpriteRenderer& s, const FrameView& view,
                              TextureCache& textures) {
    if (!view.sees(s.layer) || s.colour.a <= 0) return;
    const GameObject& o = s.gameObject();
    const Vec3 scale = o.lossyScale();
    const glm::vec3 centre = view.relative(o.position());
    const float hx = static_cast<float>(s.size.x * scale.x * 0.5);
    float hy = static_cast<float>(s.size.y * scale.y * 0.5);
    glm::vec3 ax, ay;
    const Quat q = o.rotation();
    switch (s.facing) {
        case SpriteRenderer::Facing::Camera:
            ax = view.right;
            ay = view.up;
            break;
        case SpriteRenderer::Facing::FlatXZ:
            ax = glm::vec3(q * Vec3(1, 0, 0));
            ay = glm::vec3(q * Vec3(0, 0, 1));
            // Lying flat, the sprite's height runs along the object's z axis, so it takes the z
            // scale instead of y.
            hy = static_cast<float>(s.size.y * scale.z * 0.5);
            break;
        case SpriteRenderer::Facing::FlatXY:
        default:
            ax = glm::vec3(q * Vec3(1, 0, 0));
            ay = glm::vec3(q * Vec3(0, 1, 0));
            break;
    }
    ax *= hx;
    ay *= hy;
    // The sphere reaches the corners whichever way the quad faces: half sizes 3 and 4 give radius
    // 5.
    const float radius = std::sqrt(hx * hx + hy * hy);
    if (!view.frustum.intersectsSphere(centre, radius)) return;
    const glm::vec3 corners[4] = {centre - ax - ay, centre + ax - ay, centre + ax + ay,
                                  centre - ax + ay};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Run& run = openRun(textures.get(s.sprite), s.additive, glm::length(centre), s.order);
    quad(corners, uvs, rgba(s.colour), s.fog ? 1.0f : 0.0f);
    run.count = 4;
}

// Builds a ribbon of n - 1 quads from n points: first a sideways offset for each point, then one
// quad per leg between neighbouring offsets. The whole ribbon is sorted as one run by the distance
// to the mean of its points.
void BillboardPass::addLine(const LineRenderer& line, const FrameView& view,
                            TextureCache& textures) {
    const std::size_t n = line.points.size();
    if (n < 2 || !view.sees(line.layer) || line.colour.a <= 0 || line.width <= 0) return;
    std::vector<glm::vec3> p(n);
    if (line.useWorldSpace) {
        for (std::size_t i = 0; i < n; ++i) p[i] = view.relative(line.points[i]);
    } else {
        const Mat4 m = line.gameObject().localToWorld();
        for (std::size_t i = 0; i < n; ++i) p[i] = view.relative(Vec3(m * Vec4(line.points[i], 1)));
    }
    const float half = static_cast<float>(line.width * 0.5);
    glm::vec3 centre(0);
    for (const auto& v : p) centre += v;
    centre /= static_cast<float>(n);

    Run& run = openRun(textures.white(), false, glm::length(centre), 0);
    const std::size_t first = vertices_.size();
    // Stands in until some point yields a usable side of its own.
    glm::vec3 lastSide(0, half, 0);
    std::vector<glm::vec3> sides(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The tangent spans both neighbours, clamped at the ends. With three points, the first
        // uses points 0 and 1, the middle one 0 and 2, the last 1 and 2.
        const glm::vec3 a = p[i == 0 ? 0 : i - 1], b = p[i + 1 < n ? i + 1 : n - 1];
        glm::vec3 tangent = b - a;
        // The ribbon turns its face to the eye along its whole length.
        glm::vec3 side = glm::cross(tangent, -p[i]);
        const float len = glm::length(side);
        // The cross product vanishes when the points coincide or the line runs straight at the
        // eye. Dividing by that length would give no valid direction, so the last good side
        // carries on.
        if (len > 1e-6f) {
            side = side / len * half;
            lastSide = side;
        } else {
            side = lastSide;
        }
        sides[i] = side;
    }
    const glm::vec4 colour = rgba(line.colour);
    const bool orthographic = view.camera && view.camera->orthographic;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        glm::vec3 s0 = sides[i], s1 = sides[i + 1];
        if (orthographic) {
            // A plotted course turns sharply at its points: each leg keeps its own full width
            // (a corner's shared side would pinch both legs to a point).
            const glm::vec3 own = glm::cross(p[i + 1] - p[i], -view.forward);
            const float len = glm::length(own);
            // A leg of no length, or one along the view direction, keeps the shared sides.
            if (len > 1e-6f) s0 = s1 = own / len * half;
        }
        const glm::vec3 corners[4] = {p[i] - s0, p[i + 1] - s1, p[i + 1] + s1, p[i] + s0};
        // The texture advances by point index, not by length: with five points the second leg
        // covers 0.25 to 0.5.
        const float u0 = static_cast<float>(i) / (n - 1), u1 = static_cast<float>(i + 1) / (n - 1);
        const glm::vec2 uvs[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
        quad(corners, uvs, colour, 1.0f);
    }
    run.count = vertices_.size() - first;
}

void BillboardPass::addParticles(const ParticleEmitter& e, const FrameView& view,
                                 TextureCache& textures, DrawStats& stats) {
    const auto& particles = e.particles();
    if (particles.empty()) return;
    order_.clear();
    glm::vec3 centre(0);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const glm::vec3 rel = view.relative(particles[i].position);
        // The full size serves as radius; a corner lies only about 0.71 of it from the centre, so
        // no rotation pokes out.
        if (!view.frustum.intersectsSphere(rel, particles[i].size)) continue;
        centre += rel;
        // Squared distance is enough for ordering, and the index lets the sort leave the emitter's
        // own list untouched.
        order_.push_back({glm::dot(rel, rel), i});
    }
    // Also keeps the division below from dividing by zero.
    if (order_.empty()) return;
    centre /= static_cast<float>(order_.size());
    // Far particles first, so the near ones blend over them.
    if (!e.additive) {
        // Additive particles skip this, since a sum comes out the same in any order.
        std::sort(order_.begin(), order_.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    const GLuint texture = e.texture ? textures.get(e.texture) : textures.softDot();
    Run& run = openRun(texture, e.additive, glm::length(centre), 0);
    const std::size_t first = vertices_.size();
    const glm::vec4 c0 = rgba(e.startColour), c1 = rgba(e.endColour);
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& [d2, i] : order_) {
        const Particle& p = particles[i];
        // Age 1 of lifetime 4 gives 0.25, a quarter of the way from start to end colour. A
        // lifetime of zero or less counts as finished.
        const float t =
            p.lifetime > 0 ? static_cast<float>(std::clamp(p.age / p.lifetime, 0.0, 1.0)) : 1.0f;
        const glm::vec4 colour = glm::mix(c0, c1, t);
        if (colour.w <= 0.002f) continue;
        const float half = p.size * 0.5f;
        const float angle = static_cast<float>(p.rotation * kDegToRad);
        // Both are already scaled by half the size, so the two axes below are the camera's right
        // and up turned together. At 90 degrees ax points up and ay points left.
        const float cs = std::cos(angle) * half, sn = std::sin(angle) * half;
        const glm::vec3 ax = view.right * cs + view.up * sn;
        const glm::vec3 ay = view.up * cs - view.right * sn;
        const glm::vec3 at = view.relative(p.position);
        const glm::vec3 corners[4] = {at - ax - ay, at + ax - ay, at + ax + ay, at - ax + ay};
        quad(corners, uvs, colour, 1.0f);
        ++stats.particles;
    }
    // Measured from the list because faint particles were skipped; it may be 0, which draw()
    // tolerates.
    run.count = vertices_.size() - first;
}

void BillboardPass::draw(const FrameView& view, DrawStats& stats) {
    if (vertices_.empty()) return;
    // Alpha-blended runs by their own order, then far to near; additive ones after them.
    std::stable_sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) {
        // Runs equal in all three keys keep the order they were added in. Only the runs move, so
        // each still points at its own vertices.
        if (a.additive != b.additive) return !a.additive;
        if (a.order != b.order) return a.order < b.order;
        return a.distance > b.distance;
    });

    const std::size_t quads = vertices_.size() / 4;
    glBindVertexArray(vao_.get());
    // The index pattern is the same for any quad, so it is rebuilt only on growth. At least
    // doubling makes that rare: a capacity of 100 that needs 101 becomes 200.
    if (quads > capacityQuads_) {
        capacityQuads_ = std::max<std::size_t>(quads, capacityQuads_ * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(capacityQuads_ * 6);
        for (std::uint32_t q = 0; q < capacityQuads_; ++q) {
            const std::uint32_t b = q * 4;
            // Quad 1 starts at vertex 4 and gives 4, 5, 6, 4, 6, 7.
            for (std::uint32_t i : {b, b + 1, b + 2, b, b + 2, b + 3}) indices.push_back(i);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    // A fresh store each frame: the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);

    program_.use();
    glUniformMatrix4fv(viewProjectionLoc_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform1i(textureLoc_, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // With depth writes off, one translucent quad cannot hide another drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Matches neither blend mode, so the first run drawn sets the blend function and fog.
    int blend = -1;
    GLuint bound = 0;
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        const Run& run = runs_[r];
        if (run.count == 0) continue;
        // Neighbouring runs with the same texture and blend share the state changes, and
        // those whose vertices follow on go out as one call.
        spans_.assign(1, {run.first, run.count});
        while (r + 1 < runs_.size() && runs_[r + 1].texture == run.texture &&
               runs_[r + 1].additive == run.additive) {
            // Advancing r here consumes the run, so the outer loop does not draw it twice.
            const Run& next = runs_[++r];
            if (next.count == 0) continue;
            auto& last = spans_.back();
            // Sorting can separate neighbours in the list. A span of 8 vertices from 0 takes in a
            // run starting at 8, while one starting at 20 opens a new span.
            if (last.first + last.second == next.first) {
                last.second += next.count;
            } else {
                spans_.push_back({next.first, next.count});
            }
        }
        if (blend != static_cast<int>(run.additive)) {
            blend = run.additive;
            glBlendFunc(GL_SRC_ALPHA, run.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            fog_.set(view.fog, true, run.additive);
        }
        if (bound != run.texture) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            bound = run.texture;
        }
        for (const auto& [f, c] : spans_) {
            // Four vertices become six indices: a span of 12 vertices from 8 draws 18 indices from
            // index 12, byte offset 48.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c / 4 * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(f / 4 * 6 * sizeof(std::uint32_t)));
            stats.triangles += static_cast<long long>(c / 2);
            ++stats.drawCalls;
        }
    }
    // Returns to ordinary alpha blending and depth writes; blending stays enabled and face culling
    // disabled.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace tf::render
