#pragma once
// Draws a frame of the world: sky, opaque meshes, the sea, transparent meshes, sprites,
// lines and particles through the main camera, then the interface, the scripts' labels and
// the console on top.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/billboard_pass.hpp"
#include "engine/render/console_overlay.hpp"
#include "engine/render/mesh_pass.hpp"
#include "engine/render/msaa_target.hpp"
#include "engine/render/quad_batch.hpp"
#include "engine/render/render_quality.hpp"
#include "engine/render/sky_pass.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/render/water_pass.hpp"
#include "engine/scene.hpp"

namespace tf {
class World;
}

namespace tf::render {

struct RendererConfig {
    ShaderDialect dialect = ShaderDialect::Desktop330;
    RenderQuality quality;
    std::filesystem::path font = Font::defaultPath();
};

class Renderer {
  public:
    // Needs the window's GL context current. On failure `error` says what is missing.
    bool init(const RendererConfig& config, std::string& error);

    // Draws into the window's back buffer (width x height pixels); the caller swaps.
    void render(World& world, int width, int height, const ConsoleOverlay* overlay = nullptr);

    const RenderQuality& quality() const { return quality_; }
    const DrawStats& stats() const { return stats_; }
    TextRenderer& text() { return text_; }
    // The sun found for the last frame (its direction and strength).
    const Sun& sun() const { return sun_; }

  private:
    void drawScene(World& world, const Camera& camera, int width, int height);

    RenderQuality quality_;
    TextureCache textures_;
    QuadBatch batch_;
    TextRenderer text_;
    MeshPass meshes_;
    BillboardPass billboards_;
    SkyPass sky_;
    WaterPass waterPass_;
    MsaaTarget msaa_;
    DrawStats stats_;
    Sun sun_;
    long long frame_ = 0;
};

}  // namespace tf::render
