/*
 * Gathers quads as plain floats on the CPU and draws them with one indexed call per run of equal
 * state. After init, a frame starts with begin, then mixes setTexture or setSolid with quad or
 * rect, and must end with flush, or the last run is never drawn. Pending vertices carry no state
 * of their own: they are drawn with whatever solid_, texture_ and coverage_ hold at the flush, so
 * those may change only after one.
 */
#include "engine/render/quad_batch.hpp"

#include <cstdint>

namespace tf::render {

namespace {
constexpr int kQuadFloatsPerVertex = 8;  // x y u v r g b a
}

bool QuadBatch::init(ShaderDialect dialect, std::string& error) {
    if (!solidProgram_.build(dialect, interfaceShader(false), error)) return false;
    if (!texturedProgram_.build(dialect, interfaceShader(true), error)) return false;
    solidScreenLoc_ = solidProgram_.uniform("uScreen");
    screenLoc_ = texturedProgram_.uniform("uScreen");
    coverageLoc_ = texturedProgram_.uniform("uCoverage");
    textureLoc_ = texturedProgram_.uniform("uTexture");
    vao_ = makeVertexArray();
    vbo_ = makeBuffer();
    ibo_ = makeBuffer();
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    // Room for 8192 quads x 4 vertices x 8 floats, 1 MiB, reserved once; each flush rewrites it
    // from the start.
    glBufferData(GL_ARRAY_BUFFER, kMaxQuads * 4 * kQuadFloatsPerVertex * sizeof(float), nullptr,
                 GL_STREAM_DRAW);
    std::vector<std::uint32_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (std::uint32_t q = 0; q < kMaxQuads; ++q) {
        const std::uint32_t b = q * 4;
        // Two triangles share the diagonal from corner 0 to corner 2: quad 1 has vertices 4 to 7
        // and gets 4, 5, 6, 4, 6, 7. The pattern never changes, so the indices are uploaded only
        // here.
        for (std::uint32_t i : {b, b + 1, b + 2, b, b + 2, b + 3}) indices.push_back(i);
    }
    // The vertex array must be bound at this point, because it records the index buffer; flush
    // binds only the vertex array and relies on that.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = kQuadFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    vertices_.reserve(kMaxQuads * 4 * kQuadFloatsPerVertex);
    return true;
}

void QuadBatch::begin(int screenWidth, int screenHeight) {
    // The vertex shader divides by the screen size, so it is kept at 1 or more.
    width_ = screenWidth > 0 ? screenWidth : 1;
    height_ = screenHeight > 0 ? screenHeight : 1;
    vertices_.clear();
    texture_ = 0;
    solid_ = true;
    drawCalls_ = 0;
}

void QuadBatch::setTexture(GLuint texture, bool coverage) {
    // solid_ is part of the test because setSolid leaves texture_ and coverage_ as they were:
    // going back to the same texture after a solid run still needs a flush.
    if (!solid_ && texture == texture_ && coverage == coverage_) return;
    flush();
    solid_ = false;
    texture_ = texture;
    coverage_ = coverage;
}

void QuadBatch::setSolid() {
    if (solid_) return;
    flush();
    solid_ = true;
}

void QuadBatch::quad(const Point2 corners[4], const Point2 uvs[4], const Colour& c) {
    // A full batch is drawn early with the state unchanged, so a run of any length works and
    // merely costs another draw call.
    if (vertices_.size() >= static_cast<std::size_t>(kMaxQuads) * 4 * kQuadFloatsPerVertex) flush();
    for (int i = 0; i < 4; ++i) {
        vertices_.insert(vertices_.end(),
                         {corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, c.r, c.g, c.b, c.a});
    }
}

void QuadBatch::rect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                     const Colour& colour) {
    const Point2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const Point2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    quad(corners, uvs, colour);
}

void QuadBatch::flush() {
    // Changing state with nothing pending costs no draw call, and drawCalls_ stays as it was.
    if (vertices_.empty()) return;
    if (solid_) {
        solidProgram_.use();
        glUniform2f(solidScreenLoc_, static_cast<float>(width_), static_cast<float>(height_));
    } else {
        texturedProgram_.use();
        glUniform2f(screenLoc_, static_cast<float>(width_), static_cast<float>(height_));
        glUniform1f(coverageLoc_, coverage_ ? 1.0f : 0.0f);
        glUniform1i(textureLoc_, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                    vertices_.data());
    const GLsizei quads = static_cast<GLsizei>(vertices_.size() / (4 * kQuadFloatsPerVertex));
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace tf::render
