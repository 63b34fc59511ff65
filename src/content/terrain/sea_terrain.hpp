#pragma once
// The Baltic in the running game: the sea bottom and the coasts drawn in chunks whose detail
// falls with the distance from the camera, and a heightfield collider tagged "Terrain" kept
// around the player's boat, so soundings, groundings and shells meet the bottom and the shore.
#include <memory>
#include <string>
#include <vector>

#include "content/terrain/height_grid.hpp"
#include "engine/world.hpp"

namespace tf::content {

// The grid is read once per program: every world shares it.
const HeightGrid& sharedHeightGrid(std::string* loadError = nullptr);

class SeaTerrain : public Script<SeaTerrain> {
  public:
    static constexpr std::string_view kClassName = "SeaTerrain";

    // Side of the square collider tile, and how far the boat may wander from its centre
    // before the tile moves with it.
    double tileHalfSize = 600;
    double tileRecentre = 250;
    // Chunk detail by the camera's distance to the chunk: lod 0 (every node) inside the first
    // distance, one step coarser beyond each further one, hidden beyond drawDistance.
    std::vector<double> lodDistances{2200, 4500, 9000, 16000, 26000};
    double drawDistance = 40000;
    int chunkBuildsPerFrame = 6;
    // The 3D chunks are hidden while the sea map is open (the chart shows the sea then); the
    // collider stays.
    void showChunks(bool on) { chunksHidden_ = !on; }
    bool chunksShown() const { return !chunksHidden_; }

    void awake() override;
    void fixedUpdate() override;
    void update() override;

    // Depth of water under a point, metres (0 on land); the console's sounding.
    double depthAt(double x, double z) const;
    // Height of the ground at a point, metres: negative on the sea bottom.
    double bottomHeight(double x, double z) const;
    const std::string& loadError() const { return loadError_; }
    GameObject* colliderTile() const { return tile_.get(); }
    int shownChunks() const;

  private:
    struct Chunk {
        ObjectRef object;
        int column, row;
        double centreX, centreZ;
        std::vector<std::shared_ptr<const Mesh>> lods;  // built when first needed
        int lod = -1;
    };
    void placeTile(const Vec3& around);
    std::shared_ptr<const Mesh> meshFor(Chunk& c, int lod);

    const HeightGrid* grid_ = nullptr;
    std::string loadError_;
    ObjectRef tile_;
    Vec3 tileCentre_{1e30, 0, 1e30};
    std::vector<Chunk> chunks_;
    bool chunksHidden_ = false;
};

}  // namespace tf::content
