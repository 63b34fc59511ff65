#pragma once
// Everything built from camera-facing quads each frame: sprites (billboards and flat map
// symbols), particles and line ribbons. One vertex buffer per frame, drawn in runs that
// share a texture and a blend mode: alpha-blended runs back to front, additive runs last.
#include <vector>

#include "engine/render/frame_view.hpp"
#include "engine/render/mesh_pass.hpp"
#include "engine/render/texture_cache.hpp"

namespace tf::render {

class BillboardPass {
  public:
    bool init(ShaderDialect dialect, std::string& error);
    void begin();
    void addSprite(const SpriteRenderer& sprite, const FrameView& view, TextureCache& textures);
    void addLine(const LineRenderer& line, const FrameView& view, TextureCache& textures);
    void addParticles(const ParticleEmitter& emitter, const FrameView& view, TextureCache& textures,
                      DrawStats& stats);
    void draw(const FrameView& view, DrawStats& stats);

  private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a, fog;
    };
    struct Run {
        GLuint texture;
        bool additive;
        float distance;            // for ordering alpha-blended runs
        int order;                 // sprites' own drawing order, then distance
        std::size_t first, count;  // vertices
    };
    Run& openRun(GLuint texture, bool additive, float distance, int order);
    void quad(const glm::vec3 corners[4], const glm::vec2 uvs[4], const glm::vec4& colour,
              float fog);

    ShaderProgram program_;
    GLint viewProjectionLoc_ = -1, textureLoc_ = -1;
    FogLocations fog_;
    GlVertexArray vao_;
    GlBuffer vbo_, ibo_;
    std::size_t capacityQuads_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<std::pair<float, std::size_t>> order_;  // particle sorting scratch
    std::vector<std::pair<std::size_t, std::size_t>> spans_;
};

}  // namespace tf::render
