/*
 * Gathers what the passes of a frame need from the camera, environment and quality settings into
 * one FrameView. The camera's rotation and projection form the matrix, the matrix gives the
 * frustum, and the fog both sets shader values and shortens the culling distance. The same fog
 * formulas are available on the CPU through visibility(), and FogLocations hands the settings to a
 * shader program.
 */
#include "engine/render/frame_view.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/game_object.hpp"

namespace tf::render {

float FogUniforms::visibility(float d) const {
    switch (mode) {
        case 1:
            // With fog from 100 to 500, a point at 200 keeps (500 - 200) / 400 = 0.75 of its
            // colour. The lower bound on the divisor prevents a division by zero when start and
            // end coincide.
            return std::clamp((params.z - d) / std::max(params.z - params.y, 1e-4f), 0.0f, 1.0f);
        case 2:
            return std::exp(-params.x * d);
        case 3: {
            const float k = params.x * d;
            return std::exp(-k * k);
        }
        default:
            return 1;
    }
}

FogUniforms fogUniforms(const Fog& fog) {
    FogUniforms f;
    if (!fog.enabled) return f;
    switch (fog.mode) {
        case FogMode::Linear:
            f.mode = 1;
            break;
        case FogMode::Exponential:
            f.mode = 2;
            break;
        case FogMode::ExponentialSquared:
            f.mode = 3;
            break;
    }
    f.params = {static_cast<float>(std::max(0.0, fog.density)), static_cast<float>(fog.start),
                static_cast<float>(fog.end)};
    f.colour = rgb(fog.colour);
    return f;
}

double fogHidesBeyond(const Fog& fog) {
    // 1e300 means no limit: the std::min in makeFrameView then leaves the draw distance in force.
    if (!fog.enabled) return 1e300;
    // Where less than 1/255 of an object's own colour is left.
    const double ln255 = 5.541;
    switch (fog.mode) {
        case FogMode::Linear:
            return fog.end > fog.start ? fog.end : 1e300;
        case FogMode::Exponential:
            return fog.density > 0 ? ln255 / fog.density : 1e300;
        case FogMode::ExponentialSquared:
            return fog.density > 0 ? std::sqrt(ln255) / fog.density : 1e300;
    }
    return 1e300;
}

FrameView makeFrameView(const Camera& camera, const Environment& env, const Sun& sun,
                        const RenderQuality& quality, int width, int height, double time) {
    FrameView v;
    // The view keeps a pointer, so it must not outlive the camera.
    v.camera = &camera;
    const GameObject& o = camera.gameObject();
    v.eye = o.position();
    const Quat q = o.rotation();
    v.right = glm::vec3(q * Vec3(1, 0, 0));
    v.up = glm::vec3(q * Vec3(0, 1, 0));
    v.forward = glm::vec3(q * Vec3(0, 0, 1));
    // Rotation alone, with no translation: the eye is the origin. Positions must go through
    // FrameView::relative() before this matrix or the frustum is applied to them.
    const Mat4 rotationView = glm::inverse(glm::mat4_cast(q));
    const Mat4 vp = camera.projectionMatrix() * rotationView;
    v.viewProjection = glm::mat4(vp);
    v.frustum = Frustum::fromMatrix(v.viewProjection);
    v.drawDistance = camera.farClip * quality.drawDistanceScale;
    v.lodScale = quality.lodDistanceScale;
    v.width = width;
    v.height = height;
    v.sun = sun;
    v.ambient = rgb(env.ambient);
    v.fog = fogUniforms(env.fog);
    // hiddenBelow is not set here and keeps its default, which hides nothing until a caller
    // changes it.
    v.cullDistance = std::min(v.drawDistance, fogHidesBeyond(env.fog));
    v.layerMask = camera.layerMask;
    v.time = time;
    return v;
}

// Needs a program that is already built, and has to be repeated after a rebuild, since locations
// may change. A uniform the shader lacks yields -1, which glUniform calls ignore.
void FogLocations::find(const ShaderProgram& p) {
    mode = p.uniform("uFogMode");
    params = p.uniform("uFogParams");
    colour = p.uniform("uFogColour");
}

void FogLocations::set(const FogUniforms& fog, bool on, bool additive) const {
    // These calls act on the program in use, so it must be bound first.
    glUniform1i(mode, on ? fog.mode : 0);
    glUniform3fv(params, 1, glm::value_ptr(fog.params));
    const glm::vec3 c = additive ? glm::vec3(0) : fog.colour;
    glUniform3fv(colour, 1, glm::value_ptr(c));
}

}  // namespace tf::render
