#pragma once
// `tinfish --bench render [--size 1280x720] [--frames 300]`: draws the standard heavy sea
// scene and prints, last, one line
//   median_ms=... p95_ms=... first_frame_ms=... triangles=...
// (first_frame_ms counts from the start of the process). Returns the exit status.
#include <functional>
#include <string>

#include "engine/math.hpp"

namespace tf {
class World;
}

namespace tf::bench {

// The same heavy scene over a game's real terrain instead of the stand-in: the convoys,
// fires, boat and camera are carried to `origin`, the camera sees as far as the game's does
// and, as at the surface in the game, there is no fog.
struct RealTerrainBench {
    std::string name;  // the benchmark's name after --bench
    Vec3 origin;       // open water with a coast ahead (north, +z) of the convoys
    double farClip = 30000;
    std::function<void(World&)> build;             // adds the terrain to the world
    std::function<int(const World&)> shownChunks;  // terrain chunks drawn at the moment
};

int runRenderBench(int argc, char** argv, const RealTerrainBench* terrain = nullptr);

}  // namespace tf::bench
