// tinfish_terrain_tool: turns the GSHHG coastline (through GMT) into the game's sea terrain,
// assets/terrain/baltic_heights.png with its parameter file and the list of edits made.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/terrain/terrain_asset.hpp"
#include "gmt_runner.hpp"
#include "png16_writer.hpp"
#include "relief.hpp"
#include "scene_raster.hpp"
#include "terrain_edits.hpp"
#include "verify.hpp"

namespace {

using namespace tf::terrain_tool;
namespace fs = std::filesystem;

// The prototype's extent: the map camera's limits (x -23500..23600, z -24400..25400) with a
// margin, and the western loss line (x -24850) inside.
constexpr GridLayout kGrid{-25500, -25500, 25, 2001, 2081};
// The coastline is rasterised twice as fine and smoothed down, so shores fall between nodes.
constexpr GridLayout kFineGrid{-25500, -25500, 12.5, 4001, 4161};
// Metres = offset + value * scale: 5 cm steps from -100 m; the noise added at load is far coarser.
constexpr double kHeightOffset = -100;
// Sea level is stored as 2000, and the largest 16-bit value, 65535, stands for 3176.75 m.
constexpr double kHeightScale = 0.05;

// An empty maskFile means GMT is run, and an empty saveMask means no copy is kept. saveMask has an
// effect only when GMT runs.
struct Options {
    std::string outDir = "assets/terrain";
    std::string maskFile;
    std::string saveMask;
};

void usage() {
    std::fprintf(stderr,
                 "usage: tinfish_terrain_tool [--out DIR] [--mask FILE] [--save-mask FILE]\n"
                 "  --out DIR        where to write baltic_heights.png/.txt and the edit list\n"
                 "                   (default assets/terrain)\n"
                 "  --mask FILE      read a raw mask saved earlier instead of running GMT\n"
                 "  --save-mask FILE keep GMT's raw mask for later runs\n");
}

// Returns false at the first unknown option or missing or empty value; options read before it stay
// set. Asking for help ends the program here with status 0.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value, so the loop does not take it for the next option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return !out.empty();
        };
        // Stays false when no name below matches, so unknown options and missing values share one
        // error message.
        bool ok = false;
        if (arg == "--help" || arg == "-h") {
            usage();
            std::exit(0);
        }
        if (arg == "--out")
            ok = value(options.outDir);
        else if (arg == "--mask")
            ok = value(options.maskFile);
        else if (arg == "--save-mask")
            ok = value(options.saveMask);
        if (!ok) {
            std::fprintf(stderr, "tinfish_terrain_tool: unexpected or incomplete argument '%s'\n",
                         arg.c_str());
            return false;
        }
    }
    return true;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Returns the samples for the PNG and fills asRead with the heights those samples decode to, so
// that later checks see the rounding as well. For example -37.33 m gives 62.67 / 0.05 = 1253.4, is
// stored as 1253 and reads back as -37.35 m.
std::vector<std::uint16_t> quantize(const HeightRaster& heights, HeightRaster& asRead) {
    const GridLayout& g = heights.layout;
    std::vector<std::uint16_t> image(g.size());
    asRead = {g, std::vector<float>(g.size())};
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) {
            const double v =
                std::round((heights.heights[g.index(c, r)] - kHeightOffset) / kHeightScale);
            // Clamping makes a height beyond the range stick to its nearest end; the bare cast
            // could not represent it.
            const auto q = static_cast<std::uint16_t>(std::clamp(v, 0.0, 65535.0));
            // Only the image is flipped: grid row 0 becomes the last image row, while asRead keeps
            // the grid's own order.
            image[g.index(c, g.rows - 1 - r)] = q;  // north row first
            asRead.heights[g.index(c, r)] = static_cast<float>(kHeightOffset + q * kHeightScale);
        }
    return image;
}

// The stream buffers its output, so a full disk may show only on closing; the state is therefore
// tested after close().
std::string writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
    out.close();
    return out ? std::string() : "cannot write " + path.string();
}

// Splits the nodes by sign alone, so a node at exactly 0 counts as land, and so does a lake at or
// above 0.
void printStatistics(const HeightRaster& heights) {
    std::vector<float> sea, land;
    for (float h : heights.heights) (h < 0 ? sea : land).push_back(h);
    // Picks the element at p * (size - 1), rounded down: 0 gives the smallest, 1 the largest, and
    // 0.5 of four values the second smallest. It reorders the vector, which does no harm as only
    // ranks are asked for. An empty vector gives 0.
    auto percentile = [](std::vector<float>& v, double p) {
        if (v.empty()) return 0.0;
        auto it = v.begin() + static_cast<long>(p * double(v.size() - 1));
        std::nth_element(v.begin(), it, v.end());
        return double(*it);
    };
    // Sea heights are negative, so the deepest node is the smallest value, percentile 0, and the
    // signs are turned for printing.
    std::printf("sea nodes %.1f %%: median depth %.1f m, deepest %.1f m\n",
                100.0 * double(sea.size()) / double(heights.heights.size()), -percentile(sea, 0.5),
                -percentile(sea, 0.0));
    std::printf("land: median height %.1f m, highest %.1f m\n", percentile(land, 0.5),
                percentile(land, 1.0));
}

}  // namespace

// Coast edits come before the relief, because heights follow from the distance to the shore, and
// the depth guarantees come after it, on the final grid. Nothing is written to the output folder
// until the checks pass. Exit status 2 means a bad command line, 1 a failed mask, check or write.
int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        usage();
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();

    LandMask mask;
    const std::string maskError = options.maskFile.empty()
                                      ? makeLandMaskWithGmt(mask, options.saveMask)
                                      : readNativeByteGrid(options.maskFile, mask);
    if (!maskError.empty()) {
        std::fprintf(stderr, "tinfish_terrain_tool: %s\n", maskError.c_str());
        return 1;
    }
    std::fprintf(stderr, "mask %d x %d pixels (%.1f s)\n", mask.columns, mask.rows,
                 secondsSince(started));

    SurfaceRaster surface = classifySurface(mask, kFineGrid);
    // Measured once, before the openings, so that all three calls below get distances from the
    // coast as it was rasterised.
    const std::vector<float> inland = distanceFromEdge(surface, Surface::Land);
    EditLog log;
    openHarbour(surface, inland, log);
    openConvoyLanes(surface, inland, log);
    // The channels are kept because the depth guarantee and the final checks both need the same
    // list.
    const std::vector<Channel> straits = openStraits(surface, inland, log);
    std::fprintf(stderr, "coast rasterised and opened (%.1f s)\n", secondsSince(started));

    // Two fine cells make one coarse cell, and 4001 = 2 * 2000 + 1 columns, so each coarse node
    // lies exactly on a fine one.
    HeightRaster heights = downsample(shapeRelief(surface), kGrid);
    guaranteeDepths(heights, straits, log);
    HeightRaster asRead;
    const std::vector<std::uint16_t> image = quantize(heights, asRead);

    std::printf("Edits to the real coastline:\n");
    for (const std::string& line : log.lines()) std::printf("  %s\n", line.c_str());
    printStatistics(asRead);

    // Checks the decoded heights, not the exact ones, so a depth that is lost only by rounding to
    // 5 cm still counts as a failure.
    const std::vector<std::string> failures = verifyTerrain(asRead, straits);
    if (!failures.empty()) {
        for (const std::string& f : failures) std::fprintf(stderr, "FAILED: %s\n", f.c_str());
        std::fprintf(stderr, "tinfish_terrain_tool: %zu checks failed, nothing written\n",
                     failures.size());
        return 1;
    }
    std::printf("checks passed: convoy legs, harbour, launch circuit, approach, straits\n");

    std::error_code ec;
    // The error code is not looked at: if the folder cannot be made, writing the image below fails
    // and reports it.
    fs::create_directories(options.outDir, ec);
    const fs::path dir(options.outDir);
    const fs::path imagePath = dir / tf::content::kTerrainImageFile;
    std::string error = writeGrey16Png(imagePath.string(), kGrid.columns, kGrid.rows, image);
    if (!error.empty()) {
        std::fprintf(stderr, "tinfish_terrain_tool: %s\n", error.c_str());
        return 1;
    }
    // Reads the finished PNG back, since the hash covers the bytes of the file and not the
    // samples. The image must therefore be written before the parameter file.
    std::ifstream written(imagePath, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(written)),
                                  std::istreambuf_iterator<char>());

    tf::content::TerrainAssetInfo info;
    info.imageHash = tf::content::fnv1a64(bytes.data(), bytes.size());
    info.originX = kGrid.originX;
    info.originZ = kGrid.originZ;
    info.cellSize = kGrid.cell;
    info.columns = kGrid.columns;
    info.rows = kGrid.rows;
    // These must be the constants quantize() used, as they are what turns a stored sample back
    // into metres.
    info.heightOffset = kHeightOffset;
    info.heightScale = kHeightScale;
    info.source =
        "GSHHG 2.3.7 full-resolution shorelines rasterised by GMT grdlandmask at 15 "
        "arc-seconds; heights from the distance to the shore";
    error = writeText(dir / tf::content::kTerrainInfoFile, tf::content::formatTerrainInfo(info));
    std::string edits = "# Edits tinfish_terrain_tool made to the real coastline for the game.\n";
    for (const std::string& line : log.lines()) edits += line + "\n";
    // Skipped if the parameter file failed, so the first error is the one reported.
    if (error.empty()) error = writeText(dir / "baltic_edits.txt", edits);
    if (!error.empty()) {
        std::fprintf(stderr, "tinfish_terrain_tool: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s (%zu bytes) and its parameters in %.1f s\n", imagePath.c_str(),
                bytes.size(), secondsSince(started));
    return 0;
}
