// Start-up costs of the sea terrain: reading the grid, drawing the sea chart (wanted well
// under 300 ms at 2048 pixels, or it would have to be cached), and the pieces cut from the grid
// while sailing: a collider tile and chunk meshes.
#include <benchmark/benchmark.h>

#include "content/terrain/height_grid.hpp"
#include "content/terrain/sea_chart.hpp"
#include "content/terrain/terrain_mesh.hpp"

namespace {

using namespace tf::content;

// Loads on the first call and is then shared by the chart, tile and chunk benchmarks. The error
// text from load() is dropped here, so a benchmark must pass ready() before it uses the grid.
const HeightGrid& grid() {
    static const HeightGrid g = [] {
        HeightGrid loaded;
        loaded.load(defaultTerrainDirectory());
        return loaded;
    }();
    return g;
}

// Called ahead of the timing loop, so the shared grid's one load is not counted in the figures.
bool ready(benchmark::State& state) {
    if (grid().loaded()) return true;
    state.SkipWithError("the sea terrain did not load");
    return false;
}

void BM_LoadHeightGrid(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh grid each pass, so no pass profits from what an earlier one loaded.
        HeightGrid g;
        const std::string error = g.load(defaultTerrainDirectory());
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            // SkipWithError() only marks the run as failed; the loop has to be left by hand.
            break;
        }
        benchmark::DoNotOptimize(g.nodeHeight(1000, 1000));
    }
}
BENCHMARK(BM_LoadHeightGrid)->Unit(benchmark::kMillisecond);

void BM_SeaChart(benchmark::State& state) {
    if (!ready(state)) return;
    SeaChartOptions options;
    options.longSide = static_cast<int>(state.range(0));
    options.names = state.range(1) != 0;
    for (auto _ : state) {
        SeaChart chart = buildSeaChart(grid(), options);
        benchmark::DoNotOptimize(chart.texture.rgba.data());
    }
    // The square of the long side, whatever the chart's other side is: 2048 gives 4194304.
    state.counters["pixels"] = static_cast<double>(state.range(0) * state.range(0));
}
// The two runs at 2048 differ only in the names, so their difference is the cost of the names.
BENCHMARK(BM_SeaChart)
    ->ArgNames({"px", "names"})
    ->Args({1024, 1})
    ->Args({2048, 0})
    ->Args({2048, 1})
    ->Unit(benchmark::kMillisecond);

void BM_CollisionTile(benchmark::State& state) {
    if (!ready(state)) return;
    for (auto _ : state) {
        HeightTile tile = grid().tileAround(23071.43, 1776.689, 600);
        benchmark::DoNotOptimize(tile.field.heights.data());
    }
}
BENCHMARK(BM_CollisionTile)->Unit(benchmark::kMicrosecond);

void BM_TerrainChunk(benchmark::State& state) {
    if (!ready(state)) return;
    const int lod = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TerrainChunk chunk = buildTerrainChunk(grid(), 1920, 1088, kTerrainChunkCells, lod);
        benchmark::DoNotOptimize(chunk.mesh.positions.data());
    }
}
// Both ends count: levels 0, 1, 2 and 3 are cut from the same corner.
BENCHMARK(BM_TerrainChunk)->ArgName("lod")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
