#pragma once
// The changes the game needs on top of the real coastline, each written to the edit log:
// convoy lanes with clear water to either side, the home harbour and its launch circuit, and
// sailable straits into the Baltic.
//
// The cuts are made on the surface raster before the relief is shaped, so a new shore gets a
// beach and the sea deepens away from it like any other; the depth guarantees afterwards only
// make sure nothing the smoothing did can close a lane again.
#include <string>
#include <vector>

#include "scene_raster.hpp"
#include "sea_lanes.hpp"

namespace tf::terrain_tool {

class EditLog {
  public:
    void note(std::string line) { lines_.push_back(std::move(line)); }
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
};

// A line of water to keep open, with the clear water it needs to either side.
struct Channel {
    std::string name;
    std::vector<Point2> points;  // a polyline
    double halfWidth = 0;
};

// Convoys need 150 units of water to either side of every leg; the raster is opened a little
// wider so that interpolating the grid can never bring a shore inside that.
inline constexpr double kLaneClearance = 150;
inline constexpr double kLaneCutRadius = 200;
// Periscope depth needs more than 18 m under the keel's line; the harbour keeps a margin for
// the fine noise added at load.
inline constexpr double kHarbourDepth = 24;
inline constexpr double kHarbourMargin = 100;

// `inland` is the distance of land nodes from the original shore, for the log.
void openConvoyLanes(SurfaceRaster& raster, const std::vector<float>& inland, EditLog& log);
void openHarbour(SurfaceRaster& raster, const std::vector<float>& inland, EditLog& log);
// Finds each strait's channel through the water (through land only where the coastline
// data closes it) and opens it to its half-width. Returns the channels for guaranteeDepths.
std::vector<Channel> openStraits(SurfaceRaster& raster, const std::vector<float>& inland,
                                 EditLog& log);

// Lowers heights where the game needs water of a depth; logs whatever it had to change.
void guaranteeDepths(HeightRaster& heights, const std::vector<Channel>& straits, EditLog& log);

// The harbour approach: from the harbour's west side out into the open Gulf of Finland.
Channel harbourApproach();

}  // namespace tf::terrain_tool
