#pragma once
// What every pass of a frame shares: the camera, put at the origin so that positions far out
// on the map (tens of kilometres) keep their precision in floats, the sun, fog and culling.
#include <glm/glm.hpp>

#include "engine/render/culling.hpp"
#include "engine/render/gl_util.hpp"
#include "engine/render/render_quality.hpp"
#include "engine/scene.hpp"

namespace tf::render {

struct DrawStats {
    long long triangles = 0;
    int drawCalls = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int particles = 0;
};

struct Sun {
    bool present = false;
    glm::vec3 direction{0.3f, -0.6f, 0.74f};  // the way the light travels
    glm::vec3 colour{0};                      // colour times intensity
};

struct FogUniforms {
    int mode = 0;         // 0 none, 1 linear, 2 exponential, 3 exponential squared
    glm::vec3 params{0};  // density, start, end
    glm::vec3 colour{0};
    float visibility(float distance) const;
};

struct FrameView {
    const Camera* camera = nullptr;
    Vec3 eye{0};  // camera position in the world
    glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    glm::mat4 viewProjection{1};  // eye-relative world to clip
    Frustum frustum{};
    double drawDistance = 5000;   // for culling: the far clip, shortened on software
    double cullDistance = 5000;   // the draw distance, or where the fog hides everything
    double hiddenBelow = -1e300;  // world y under which the sea hides what lies there
    double lodScale = 1;
    int width = 1, height = 1;
    Sun sun;
    glm::vec3 ambient{0.35f, 0.38f, 0.42f};
    FogUniforms fog;
    std::uint32_t layerMask = 0xffffffffu;
    double time = 0;
    bool sees(int layer) const {
        return layer >= 0 && layer < 32 && (layerMask & (1u << static_cast<unsigned>(layer)));
    }
    glm::vec3 relative(const Vec3& world) const { return glm::vec3(world - eye); }
};

FrameView makeFrameView(const Camera& camera, const Environment& environment, const Sun& sun,
                        const RenderQuality& quality, int width, int height, double time);
FogUniforms fogUniforms(const Fog& fog);
// The distance beyond which the fog leaves nothing of an object's colour.
double fogHidesBeyond(const Fog& fog);

struct FogLocations {
    GLint mode = -1, params = -1, colour = -1;
    void find(const ShaderProgram& p);
    // `additive` geometry fades to black instead of to the fog colour, or fog would light it.
    void set(const FogUniforms& fog, bool on, bool additive = false) const;
};

inline glm::vec3 rgb(const Colour& c) {
    return {c.r, c.g, c.b};
}
inline glm::vec4 rgba(const Colour& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace tf::render
