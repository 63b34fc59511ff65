/*
 * Turns a benchmark's name into a call of the function that runs it and hands back that function's
 * exit status. The sea benchmark is the render benchmark with a description of real terrain passed
 * along.
 */
#include "bench/game/game_benches.hpp"

#include "bench/game/battle_bench.hpp"
#include "bench/game/physics_bench.hpp"
#include "bench/game/render_bench.hpp"
#include "bench/game/startup_bench.hpp"
#include "bench/game/timescale_bench.hpp"
#include "content/terrain/sea_terrain.hpp"
#include "engine/world.hpp"

namespace tf::bench {

int runGameBench(const std::string& name, int argc, char** argv,
                 const std::vector<std::string>& rest) {
    if (name == "physics") return runPhysicsBench(rest);
    if (name == "render") return runRenderBench(argc, argv);
    if (name == "startup") return runStartupBench(rest);
    if (name == "timescale") return runTimescaleBench(argc, argv);
    if (name == "battle") return runBattleBench(argc, argv);
    if (name == "sea") {
        // The renderer's heavy scene on the open Baltic south of Gotland's latitude, the coast
        // a few kilometres ahead of the convoys.
        RealTerrainBench baltic;
        // The render benchmark skips this word when it reads the command line, so it must match
        // the name tested above.
        baltic.name = "sea";
        baltic.origin = {0, 0, -13500};
        baltic.build = [](World& w) { w.create("Baltic").add<content::SeaTerrain>(); };
        baltic.shownChunks = [](const World& w) {
            const auto* sea = w.findScript<content::SeaTerrain>();
            return sea ? sea->shownChunks() : 0;
        };
        return runRenderBench(argc, argv, &baltic);
    }
    // Distinct from the statuses 0, 1 and 2 used by the benchmarks, so the caller can tell an
    // unknown name.
    return -1;
}

}  // namespace tf::bench
