#pragma once
// Mesh renderers: culled by their bounding spheres, drawn at the level of detail their
// distance calls for; opaque ones front to back (cheap for a software rasteriser), then the
// transparent and additive ones back to front.
#include <vector>

#include "engine/render/frame_view.hpp"
#include "engine/render/mesh_cache.hpp"
#include "engine/render/texture_cache.hpp"

namespace tf::render {

class MeshPass {
  public:
    bool init(ShaderDialect dialect, std::string& error);
    void begin();
    // Considers one renderer on a shown object; keeps it if it is in view.
    void add(const MeshRenderer& renderer, const FrameView& view, DrawStats& stats);
    void drawOpaque(const FrameView& view, TextureCache& textures, DrawStats& stats);
    void drawTransparent(const FrameView& view, TextureCache& textures, DrawStats& stats);
    MeshCache& cache() { return cache_; }

  private:
    struct Item {
        const Material* material;
        const GpuMesh* gpu;
        bool textured;
        glm::mat4 model;
        glm::mat3 normal;
        float distance;
        bool mirrored;
    };
    void draw(const Item& item, const FrameView& view, TextureCache& textures, DrawStats& stats);

    struct Program {
        ShaderProgram program;
        GLint model, normal, viewProjection, texture, colour, emission, lit, sunDirection,
            sunColour, ambient;
        FogLocations fog;
    };
    bool build(Program& p, ShaderDialect dialect, bool textured, std::string& error);
    void use(const Program& p, const FrameView& view);
    Program plain_{}, textured_{};
    const Program* current_ = nullptr;
    MeshCache cache_;
    std::vector<Item> opaque_, transparent_, additive_;
};

}  // namespace tf::render
