#pragma once
// The animated sea: a grid of rings around the camera, fine underfoot and coarse towards the
// horizon, moved by a few long swells and shaded with short ripples, from above or below.
#include <cstdint>
#include <vector>

#include "engine/render/frame_view.hpp"
#include "engine/scene.hpp"

namespace tf::render {

class WaterPass {
  public:
    bool init(ShaderDialect dialect, int rings, int segments, bool light, std::string& error);
    void draw(const FrameView& view, const WaterSettings& water, const Sky& sky, DrawStats& stats);
    int triangleCount() const { return indexCount_ / 3; }

  private:
    ShaderProgram program_;
    struct {
        GLint centre, viewProjection, fade, swell, swellPhase, rippleScale, rippleOffset, ripples,
            rippleStrength, deep, steel, zenith, horizon, below, toSun, sunColour, eyeBelow,
            opacity;
        FogLocations fog;
    } loc_{};
    GlTexture ripples_;
    GlVertexArray vao_;
    GlBuffer vbo_, ibo_;
    GLsizei indexCount_ = 0;
};

// Slopes of a tiling field of short waves, `size` texels a side: x slope in red, z slope
// in green, 128 for level.
std::vector<std::uint8_t> makeRippleSlopes(int size, std::uint32_t seed);

}  // namespace tf::render
