/*
 * Draws mesh renderers in two phases. After begin(), add() culls each renderer, picks its level of
 * detail and queues an item in the opaque, transparent or additive list; drawOpaque() and
 * drawTransparent() then sort and draw those lists. Positions are taken relative to the eye. Items
 * hold plain pointers to the renderer's material and the cache's GPU mesh, so both must stay
 * alive, with no cache sweep, until drawing is done.
 */
#include "engine/render/mesh_pass.hpp"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/game_object.hpp"

namespace tf::render {

// Uniform locations belong to the linked program, so they are looked up here once after each
// successful build.
bool MeshPass::build(Program& p, ShaderDialect dialect, bool textured, std::string& error) {
    if (!p.program.build(dialect, meshShader(textured), error)) return false;
    p.model = p.program.uniform("uModel");
    p.normal = p.program.uniform("uNormalMatrix");
    p.viewProjection = p.program.uniform("uViewProjection");
    p.texture = p.program.uniform("uTexture");
    p.colour = p.program.uniform("uColour");
    p.emission = p.program.uniform("uEmission");
    p.lit = p.program.uniform("uLit");
    p.sunDirection = p.program.uniform("uSunDirection");
    p.sunColour = p.program.uniform("uSunColour");
    p.ambient = p.program.uniform("uAmbient");
    p.fog.find(p.program);
    return true;
}

bool MeshPass::init(ShaderDialect dialect, std::string& error) {
    // Stops at the first failure, leaving that program's message in error.
    return build(plain_, dialect, false, error) && build(textured_, dialect, true, error);
}

void MeshPass::use(const Program& p, const FrameView& view) {
    // Values shared by the whole view are set when the program changes, not for each item. Both
    // draw phases clear current_ first, so a new view or a program bound elsewhere in between is
    // not missed.
    if (current_ == &p) return;
    current_ = &p;
    p.program.use();
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform1i(p.texture, 0);
    glUniform3fv(p.sunDirection, 1, glm::value_ptr(view.sun.direction));
    glUniform3fv(p.sunColour, 1, glm::value_ptr(view.sun.colour));
    glUniform3fv(p.ambient, 1, glm::value_ptr(view.ambient));
    // Makes the texture bind in draw() land on unit 0, the one uTexture reads.
    glActiveTexture(GL_TEXTURE0);
}

void MeshPass::begin() {
    opaque_.clear();
    transparent_.clear();
    additive_.clear();
}

void MeshPass::add(const MeshRenderer& r, const FrameView& view, DrawStats& stats) {
    if (!r.mesh || !view.sees(r.layer)) return;
    const Mat4 m = r.gameObject().localToWorld();

    // Bounds of the base mesh stand for all its levels.
    const MeshBounds* bounds = cache_.bounds(r.mesh);
    // Asking for the bounds also marks the base mesh as used, so it survives cache sweeps even
    // when other levels are drawn.
    if (!bounds) return;
    const Vec3 worldCentre = Vec3(m * Vec4(Vec3(bounds->centre), 1));
    // The longest axis scales the radius: scales of 1, 2 and 3 turn radius 0.5 into 1.5, so uneven
    // scaling does not shrink the sphere below the mesh.
    const double scale =
        std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    const double worldRadius = bounds->radius * scale;
    const Vec3 toCentre = worldCentre - view.eye;
    const double distance = glm::length(toCentre);
    // The top of its box in the world: under murky water it cannot be seen from above.
    const Vec3 half = Vec3(bounds->hi - bounds->lo) * 0.5;
    // Each box axis adds the height it reaches in the world. Half sizes (1, 2, 1) upright give 2
    // above the centre; rolled a quarter turn about z, they give 1.
    const double top = worldCentre.y + std::abs(m[0].y) * half.x + std::abs(m[1].y) * half.y +
                       std::abs(m[2].y) * half.z;
    // Distance is measured to the near side of the sphere: at 110 with radius 20 and a limit of
    // 100, 90 passes and the mesh is kept.
    if (distance - worldRadius > view.cullDistance || top < view.hiddenBelow ||
        !view.frustum.intersectsSphere(glm::vec3(toCentre), static_cast<float>(worldRadius))) {
        ++stats.meshesCulled;
        return;
    }
    const auto& chosen = selectLod(r, apparentDistance(*view.camera, distance), view.lodScale);
    const GpuMesh* gpu = cache_.get(chosen);
    // The chosen level is validated separately from the base mesh, so it can still be refused
    // here.
    if (!gpu) return;

    Mat4 relative = m;
    // The eye is subtracted before the matrix is narrowed to float, which keeps small offsets
    // exact enough far from the world's origin.
    relative[3] = Vec4(Vec3(m[3]) - view.eye, 1);
    const glm::mat3 upper(m);
    const auto& t = r.material.texture;
    // A texture without pixels falls back to the plain program. The inverse transpose keeps
    // normals perpendicular under uneven scaling, and a negative determinant means the transform
    // mirrors the mesh.
    Item item{&r.material,
              gpu,
              t && t->width > 0 && t->height > 0,
              glm::mat4(relative),
              glm::transpose(glm::inverse(upper)),
              static_cast<float>(distance),
              glm::determinant(upper) < 0};
    // Additive is tested first, so a material with both flags set is blended additively.
    if (r.material.additive) {
        additive_.push_back(item);
    } else if (r.material.transparent) {
        transparent_.push_back(item);
    } else {
        opaque_.push_back(item);
    }
}

void MeshPass::draw(const Item& it, const FrameView& view, TextureCache& textures,
                    DrawStats& stats) {
    const Material& mat = *it.material;
    const Program& p = it.textured ? textured_ : plain_;
    use(p, view);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(it.model));
    glUniformMatrix3fv(p.normal, 1, GL_FALSE, glm::value_ptr(it.normal));
    glUniform4fv(p.colour, 1, glm::value_ptr(rgba(mat.colour)));
    // Alpha acts as the strength of the glow: 2 doubles the colour, while 0 or less counts as 1
    // and leaves it unchanged.
    const glm::vec3 emission = rgb(mat.emission) * (mat.emission.a > 0 ? mat.emission.a : 1.0f);
    glUniform3fv(p.emission, 1, glm::value_ptr(emission));
    glUniform1f(p.lit, mat.lit ? 1.0f : 0.0f);
    p.fog.set(view.fog, mat.fog, mat.additive);
    if (it.textured) glBindTexture(GL_TEXTURE_2D, textures.get(mat.texture));
    // Culling is set for each item, so none inherits the state of the one before.
    if (mat.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        // Meshes wind clockwise seen from outside (the left-handed convention); a mirrored
        // transform turns that round.
        glFrontFace(it.mirrored ? GL_CCW : GL_CW);
    }
    glBindVertexArray(it.gpu->vao.get());
    glDrawElements(GL_TRIANGLES, it.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    stats.triangles += it.gpu->indexCount / 3;
    ++stats.drawCalls;
    ++stats.meshesDrawn;
}

void MeshPass::drawOpaque(const FrameView& view, TextureCache& textures, DrawStats& stats) {
    if (opaque_.empty()) return;
    // Nearest first, so that with depth testing on, hidden fragments behind are rejected before
    // they are shaded.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const Item& a, const Item& b) { return a.distance < b.distance; });
    current_ = nullptr;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item& it : opaque_) draw(it, view, textures, stats);
    glBindVertexArray(0);
}

void MeshPass::drawTransparent(const FrameView& view, TextureCache& textures, DrawStats& stats) {
    if (transparent_.empty() && additive_.empty()) return;
    const auto farFirst = [](const Item& a, const Item& b) { return a.distance > b.distance; };
    // Alpha blending depends on what is already behind a surface, so the farthest items come
    // first.
    std::sort(transparent_.begin(), transparent_.end(), farFirst);
    std::sort(additive_.begin(), additive_.end(), farFirst);
    current_ = nullptr;
    glEnable(GL_BLEND);
    // Depth writes are off so that one see-through surface does not hide another drawn after it.
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const Item& it : transparent_) draw(it, view, textures, stats);
    // Additive items only add light on top of the blended ones, so they come after them.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    for (const Item& it : additive_) draw(it, view, textures, stats);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth writes must come back on: later opaque drawing needs them, and clearing the depth
    // buffer obeys the mask too.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace tf::render
