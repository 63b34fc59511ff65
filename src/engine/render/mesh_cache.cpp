/*
 * Keeps one GPU copy and one set of bounds for each mesh asked for. Both bounds() and get() go
 * through refresh(), which detects a new or changed mesh, validates it with check() and marks the
 * entry as used; get() then uploads if the current data is not on the GPU yet. Since check() runs
 * before upload(), the upload code can index vertices without testing again. sweep() erases
 * entries not used since the previous sweep, so pointers returned earlier must not be kept across
 * it.
 */
#include "engine/render/mesh_cache.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace tf::render {

namespace {

constexpr int kMeshFloatsPerVertex = 12;  // position 3, normal 3, colour 4, uv 2

// Meshes built without normals still get shaded: smooth normals from their triangles.
std::vector<glm::vec3> normalsFromTriangles(const Mesh& m) {
    std::vector<glm::vec3> n(m.positions.size(), glm::vec3(0));
    // One or two leftover indices at the end do not form a triangle and are skipped.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const auto a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        const glm::vec3 f =
            glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger triangles weigh more in the shared normal.
        n[a] += f, n[b] += f, n[c] += f;
    }
    for (auto& v : n) {
        const float l = glm::length(v);
        // A vertex with no triangles, or whose normals cancel out, gets straight up instead of a
        // division by zero.
        v = l > 0 ? v / l : glm::vec3(0, 1, 0);
    }
    return n;
}

}  // namespace

MeshCache::Entry* MeshCache::refresh(const std::shared_ptr<const Mesh>& shared) {
    if (!shared) return nullptr;
    const Mesh& mesh = *shared;
    Entry& e = entries_[&mesh];
    e.used = true;
    // A new mesh may sit at a released mesh's address: the weak pointer tells them apart.
    if (e.source.lock() != shared || e.version != mesh.version ||
        e.vertexCount != mesh.positions.size() || e.indexCount != mesh.indices.size()) {
        e.source = shared;
        // Must run before the version is overwritten. A refused mesh stays quiet while its version
        // is unchanged and may be reported again once it has a new one.
        e.reported = e.reported && e.version == mesh.version;
        e.version = mesh.version;
        e.vertexCount = mesh.positions.size();
        e.indexCount = mesh.indices.size();
        // The verdict is stored, so a damaged mesh is not scanned again until something about it
        // changes.
        e.valid = check(mesh, e);
        e.uploaded = false;
    }
    return e.valid ? &e : nullptr;
}

// Makes no GL calls, so a mesh can be culled by its bounds without ever being uploaded.
const MeshBounds* MeshCache::bounds(const std::shared_ptr<const Mesh>& mesh) {
    Entry* e = refresh(mesh);
    return e ? &e->bounds : nullptr;
}

const GpuMesh* MeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
    Entry* e = refresh(mesh);
    if (!e) return nullptr;
    if (!e->uploaded) {
        upload(*mesh, *e);
        e->uploaded = true;
    }
    return &e->gpu;
}

bool MeshCache::check(const Mesh& m, Entry& e) {
    const std::size_t n = m.positions.size();
    const std::size_t triangles = m.indices.size() / 3;
    // An empty mesh is skipped without a message.
    if (n == 0 || triangles == 0) return false;
    const auto refuse = [&](const char* why) {
        if (!e.reported) {
            std::fprintf(stderr, "tinfish: mesh '%s' %s; not drawn\n", m.name.c_str(), why);
            e.reported = true;
        }
        return false;
    };
    // Whole triangles are what gets drawn, so with 8 indices the first 6 are checked.
    for (std::size_t i = 0; i < triangles * 3; ++i) {
        if (m.indices[i] >= n) return refuse("has an index past its vertices");
    }
    glm::vec3 lo = m.positions[0], hi = m.positions[0];
    for (const glm::vec3& p : m.positions) {
        // One NaN or infinite coordinate would spoil the box and the sphere, and culling relies on
        // both.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            return refuse("has a vertex that is not a number");
        }
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    e.bounds.lo = lo;
    e.bounds.hi = hi;
    e.bounds.centre = (lo + hi) * 0.5f;
    float r2 = 0;
    for (const auto& p : m.positions) {
        const glm::vec3 d = p - e.bounds.centre;
        // The sphere reaches the farthest vertex, not the box corner: points at 1 and -1 on x and
        // y give radius 1, where the corner would give about 1.41. Comparing squares leaves a
        // single root at the end.
        r2 = std::max(r2, glm::dot(d, d));
    }
    e.bounds.radius = std::sqrt(r2);
    return true;
}

void MeshCache::upload(const Mesh& m, Entry& e) {
    const std::size_t n = m.positions.size();
    const std::size_t triangles = m.indices.size() / 3;
    const bool haveNormals = m.normals.size() == n;
    const std::vector<glm::vec3> computed =
        haveNormals ? std::vector<glm::vec3>{} : normalsFromTriangles(m);
    const std::vector<glm::vec3>& normals = haveNormals ? m.normals : computed;
    // Optional arrays count only when they have one value per vertex; otherwise the colour is
    // white and the uv zero.
    const bool haveColours = m.colours.size() == n;
    const bool haveUvs = m.uvs.size() == n;

    std::vector<float> data;
    data.reserve(n * kMeshFloatsPerVertex);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3& p = m.positions[i];
        const glm::vec3& nn = normals[i];
        const glm::vec4 c = haveColours ? m.colours[i] : glm::vec4(1);
        const glm::vec2 uv = haveUvs ? m.uvs[i] : glm::vec2(0);
        data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, c.x, c.y, c.z, c.w, uv.x, uv.y});
    }
    // The GL names are made once and reused, so a later version just replaces the buffers'
    // contents.
    if (!e.gpu.vao) {
        e.gpu.vao = makeVertexArray();
        e.gpu.vertices = makeBuffer();
        e.gpu.indices = makeBuffer();
    }
    // Bound first because the vertex array records the index buffer and the attribute layout set
    // below.
    glBindVertexArray(e.gpu.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(triangles * 3 * sizeof(std::uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    // 12 floats make a stride of 48 bytes, with the attributes starting at bytes 0, 12, 24 and 40.
    const GLsizei stride = kMeshFloatsPerVertex * sizeof(float);
    const int sizes[4] = {3, 3, 4, 2};
    std::size_t offset = 0;
    for (int a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(static_cast<GLuint>(a));
        glVertexAttribPointer(static_cast<GLuint>(a), sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[a]);
    }
    // Unbound so that later index buffer bindings do not alter this mesh's vertex array.
    glBindVertexArray(0);
    e.gpu.indexCount = static_cast<GLsizei>(triangles * 3);
}

void MeshCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Erasing an entry deletes its GL objects, so the GL context must be current. A survivor
        // has its flag cleared and must be asked for again before the next sweep.
        if (!it->second.used) {
            it = entries_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace tf::render
