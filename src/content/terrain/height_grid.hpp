#pragma once
// The sea terrain in memory: heights in metres (the scene's y) on a regular grid over the
// scene's x-z plane, read from the committed asset (baltic_heights.png and .txt) with fine
// noise added. Sea level is y = 0; below it is sea floor.
//
// A grid that failed to load behaves as a flat sea floor everywhere, so the game can go on
// and tell the player why the coast is missing.
#include <string>
#include <vector>

#include "content/terrain/terrain_asset.hpp"
#include "engine/physics.hpp"

namespace tf::content {

struct GridBounds {
    double minX = 0, maxX = 0, minZ = 0, maxZ = 0;
};

// A piece of the grid ready for a heightfield collider. Place the collider's object at
// (originX, 0, originZ): the collider's local origin is its sample (0, 0).
struct HeightTile {
    HeightfieldData field;
    double originX = 0;
    double originZ = 0;
    int firstColumn = 0;  // grid node of sample (0, 0)
    int firstRow = 0;
};

class HeightGrid {
  public:
    // The depth of the flat sea that stands in for a missing terrain.
    static constexpr double kFlatSeaFloor = -60;

    HeightGrid();

    // Reads `directory`/baltic_heights.txt and the image it names. Returns an empty string on
    // success; otherwise a message saying what is wrong, and the grid is a flat sea.
    std::string load(const std::string& directory);
    bool loaded() const { return !heights_.empty(); }

    const TerrainAssetInfo& info() const { return info_; }
    int columns() const { return info_.columns; }
    int rows() const { return info_.rows; }
    double cellSize() const { return info_.cellSize; }
    GridBounds bounds() const;
    double nodeX(int column) const { return info_.originX + column * info_.cellSize; }
    double nodeZ(int row) const { return info_.originZ + row * info_.cellSize; }

    // Height of a grid node (clamped to the grid), metres.
    double nodeHeight(int column, int row) const;
    // Height at a world point, interpolated bilinearly between the four nodes around it;
    // outside the grid the nearest edge node's height.
    double heightAt(double x, double z) const;
    bool isSea(double x, double z) const { return heightAt(x, z) < 0; }
    // heightAt along a row of `count` points (x0 + i * dx, z), faster than one by one.
    void sampleRow(double x0, double dx, double z, int count, float* out) const;

    // The nodes within `halfSize` of (x, z) along both axes (a square window, cut where it
    // leaves the grid). Empty when the window misses the grid.
    HeightTile tileAround(double x, double z, double halfSize) const;

  private:
    TerrainAssetInfo info_;
    std::vector<float> heights_;  // row-major, row 0 at the smallest z
};

// The folder of the game's terrain, found at run time (see engine/asset_folder.hpp). Empty,
// with the folders looked in given in `*error`, when none holds it.
std::string defaultTerrainDirectory(std::string* error = nullptr);

}  // namespace tf::content
