#pragma once
// The sky behind everything: the weather mood's gradient, the sun disc and its glow, and a
// layer of clouds that thickens and greys with Sky::cloudiness. Drawn after the opaque
// scene and the sea, it only shades what they leave uncovered. An orthographic camera (the
// sea map) has no sky: it clears to the horizon's colour.
#include <cstdint>
#include <vector>

#include "engine/render/frame_view.hpp"

namespace tf::render {

class SkyPass {
  public:
    bool init(ShaderDialect dialect, std::string& error);
    void draw(const FrameView& view, const Sky& sky, DrawStats& stats);

  private:
    ShaderProgram program_;
    struct {
        GLint viewProjection, zenith, horizon, ground, cloudColour, cloudiness, drift, fogTint,
            toSun, glowColour, discColour, sunCos, cover, fogColour, clouds;
    } loc_{};
    GlVertexArray vao_;
    GlBuffer vbo_, ibo_;
    GLsizei indexCount_ = 0;
    GlTexture clouds_;
};

// Tileable value noise in 0..255, a few octaves, for the cloud layer.
std::vector<std::uint8_t> makeCloudNoise(int size, std::uint32_t seed);

}  // namespace tf::render
