#pragma once
// Meshes on the GPU, uploaded when first drawn and again when their version changes.
// Damaged meshes (indices past the vertices) are refused once, with a message, and skipped.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/gl_util.hpp"
#include "engine/scene.hpp"

namespace tf::render {

// In the mesh's own frame.
struct MeshBounds {
    glm::vec3 centre{0};
    float radius = 0;
    glm::vec3 lo{0}, hi{0};  // the box around it
};

struct GpuMesh {
    GlVertexArray vao;
    GlBuffer vertices, indices;
    GLsizei indexCount = 0;
};

class MeshCache {
  public:
    // Bounds of a mesh, worked out on first sight without uploading it; null for an empty or
    // damaged mesh.
    const MeshBounds* bounds(const std::shared_ptr<const Mesh>& mesh);
    // The mesh on the GPU, uploaded if needed; null for an empty or damaged mesh.
    const GpuMesh* get(const std::shared_ptr<const Mesh>& mesh);
    // Drops meshes not asked for since the last call to sweep (every few seconds).
    void sweep();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<const Mesh> source;
        std::uint64_t version = ~0ull;
        std::size_t vertexCount = 0, indexCount = 0;
        MeshBounds bounds;
        GpuMesh gpu;
        bool valid = false;
        bool uploaded = false;
        bool used = true;
        bool reported = false;
    };
    Entry* refresh(const std::shared_ptr<const Mesh>& mesh);
    bool check(const Mesh& mesh, Entry& e);
    void upload(const Mesh& mesh, Entry& e);
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace tf::render
