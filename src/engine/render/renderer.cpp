/*
 * Runs the passes that make up a frame and owns the caches and state they share. render prepares
 * the target, has drawScene draw the world through the main camera, lays the interface over it and
 * resolves to the window. drawScene builds one FrameView that its passes share, sorts components
 * into the mesh and billboard passes, then draws in an order that depth testing and blending rely
 * on. stats_ is reset at the start of render and added to along the way.
 */
#include "engine/render/renderer.hpp"

#include "engine/render/ui_pass.hpp"
#include "engine/world.hpp"

namespace tf::render {

bool Renderer::init(const RendererConfig& config, std::string& error) {
    quality_ = config.quality;
    textures_.init();
    if (!batch_.init(config.dialect, error)) return false;
    if (!text_.init(config.font, error)) return false;
    if (!meshes_.init(config.dialect, error)) return false;
    if (!billboards_.init(config.dialect, error)) return false;
    if (!sky_.init(config.dialect, error)) return false;
    if (!waterPass_.init(config.dialect, quality_.waterRings, quality_.waterSegments,
                         quality_.lightWater, error)) {
        return false;
    }
    // GL reports errors through a flag, not return values, so one check here catches what the
    // passes above left behind.
    const std::string glError = glErrorText();
    if (!glError.empty()) {
        error = "setting up the renderer failed (" + glError + ")";
        return false;
    }
    return true;
}

namespace {

// The first enabled directional light met in the walk wins. The walk itself is not stopped, so
// later objects return at once. A negative intensity counts as 0, which gives a black sun.
Sun findSun(World& world) {
    Sun sun;
    world.forEachActive([&](GameObject& o) {
        if (sun.present) return;
        for (const auto& c : o.components()) {
            const auto* light = dynamic_cast<const Light*>(c.get());
            if (!light || !light->enabled() || light->type != Light::Type::Directional) continue;
            sun.present = true;
            sun.direction = glm::normalize(glm::vec3(o.forward()));
            sun.colour = rgb(light->colour) * static_cast<float>(std::max(0.0, light->intensity));
            return;
        }
    });
    return sun;
}

}  // namespace

void Renderer::drawScene(World& world, const Camera& camera, int width, int height) {
    sun_ = findSun(world);
    const Environment& env = world.environment();
    const WaterSettings& water = env.water;
    FrameView view = makeFrameView(camera, env, sun_, quality_, width, height, world.clock().time);
    if (water.enabled && view.sees(water.layer) && view.eye.y > water.height) {
        // With the surface at height 0 and a clarity of 20, the limit is -20. It is set only for
        // an eye above the water, and a negative clarity counts as 0.
        view.hiddenBelow = water.height - std::max(0.0, water.clarity);
    }

    // What shows where nothing is drawn: the background, or, behind the sea (which blends
    // over it), dark deep water; the sky covers the rest afterwards.
    Colour clear = camera.background;
    if (camera.clearSky) {
        const bool sea = water.enabled && !camera.orthographic;
        clear = sea ? lerp(water.deep, {0, 0, 0, 1}, 0.4) : env.sky.horizon;
    }
    glClearColor(clear.r, clear.g, clear.b, 1);
    // Depth was already cleared in render, so only colour is redone.
    glClear(GL_COLOR_BUFFER_BIT);

    meshes_.begin();
    billboards_.begin();
    std::vector<const ParticleEmitter*> emitters;
    world.forEachActive([&](GameObject& o) {
        for (const auto& c : o.components()) {
            Component* comp = c.get();
            if (!comp->enabled()) continue;
            if (auto* m = dynamic_cast<MeshRenderer*>(comp)) {
                meshes_.add(*m, view, stats_);
            } else if (auto* s = dynamic_cast<SpriteRenderer*>(comp)) {
                billboards_.addSprite(*s, view, textures_);
            } else if (auto* l = dynamic_cast<LineRenderer*>(comp)) {
                billboards_.addLine(*l, view, textures_);
            } else if (auto* e = dynamic_cast<ParticleEmitter*>(comp)) {
                // The scale has to be on the emitter before addParticles reads the emitter below.
                e->lightenScale = quality_.particleScale;
                emitters.push_back(e);
            }
        }
    });
    for (const ParticleEmitter* e : emitters) billboards_.addParticles(*e, view, textures_, stats_);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    meshes_.drawOpaque(view, textures_, stats_);
    waterPass_.draw(view, water, env.sky, stats_);
    // The sky after the opaque scene and the sea: it only shades the pixels left uncovered.
    if (camera.clearSky) sky_.draw(view, env.sky, stats_);
    // Blended surfaces come after the sea and the sky, since they need the finished colours behind
    // them.
    meshes_.drawTransparent(view, textures_, stats_);
    billboards_.draw(view, stats_);
    glDisable(GL_CULL_FACE);
}

void Renderer::render(World& world, int width, int height, const ConsoleOverlay* overlay) {
    ++frame_;
    stats_ = {};
    // A window without area, such as a minimised one, still counts as a frame and reports empty
    // stats.
    if (width <= 0 || height <= 0) return;
    if (msaa_.prepare(width, height, quality_.msaaSamples)) msaa_.bind();
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, so a mask left off by an earlier pass would keep the old depth
    // values.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Under a full-screen opaque panel (the menu, the headquarters) the scene would be drawn
    // only to be painted over.
    const Camera* camera = world.mainCamera();
    if (camera && !world.ui().coversScreen()) drawScene(world, *camera, width, height);

    // The interface, in pixels over everything.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    text_.beginFrame();
    batch_.begin(width, height);
    UiPass ui(batch_, text_, textures_);
    ui.drawTree(world.ui());
    ui.drawLabels(world.gui(), height);
    if (overlay) {
        overlay->draw(batch_, text_, width, height, world.clock().realtimeSinceStartup);
    }
    // The last run of quads is still pending here; the call count is complete only after this
    // flush.
    batch_.flush();
    stats_.drawCalls += batch_.drawCalls();
    stats_.triangles += 0;
    // Resolving after the interface matters: the interface was drawn into the multisampled target
    // as well, and would otherwise miss the window.
    msaa_.resolve();
    glEnable(GL_DEPTH_TEST);

    // Release GPU copies of meshes and images nothing draws any more.
    if (frame_ % 300 == 0) {
        meshes_.cache().sweep();
        textures_.collect();
    }
}

}  // namespace tf::render
