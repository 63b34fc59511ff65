#pragma once
// Collects the interface's textured quads in screen pixels and draws them in as few calls
// as the texture changes allow.
#include <vector>

#include "engine/math.hpp"
#include "engine/render/gl_util.hpp"

namespace tf::render {

struct Point2 {
    float x, y;
};

class QuadBatch {
  public:
    bool init(ShaderDialect dialect, std::string& error);
    void begin(int screenWidth, int screenHeight);
    // `coverage`: the texture holds glyph coverage in its red channel.
    void setTexture(GLuint texture, bool coverage);
    // Plain coloured quads (panels, bars), drawn without reading any texture.
    void setSolid();
    // Corners counter-clockwise from the bottom-left, with their texture coordinates.
    void quad(const Point2 corners[4], const Point2 uvs[4], const Colour& colour);
    void rect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              const Colour& colour);
    void flush();
    int drawCalls() const { return drawCalls_; }

  private:
    static constexpr int kMaxQuads = 8192;
    ShaderProgram solidProgram_, texturedProgram_;
    GLint solidScreenLoc_ = -1, screenLoc_ = -1, coverageLoc_ = -1, textureLoc_ = -1;
    bool solid_ = true;
    GlVertexArray vao_;
    GlBuffer vbo_, ibo_;
    std::vector<float> vertices_;
    GLuint texture_ = 0;
    bool coverage_ = false;
    int width_ = 1, height_ = 1;
    int drawCalls_ = 0;
};

}  // namespace tf::render
