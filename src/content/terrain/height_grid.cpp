/*
 * Turns the terrain asset into a grid of float heights and answers height queries on it. Loading
 * reads the parameter text first, since that names the image and gives its checksum and size, then
 * decodes the image and roughens it with noise. Layout and heights are replaced together at the
 * very end; until then the height array is empty, which the queries take as the sign to return the
 * flat floor. Point and row sampling interpolate between nodes, while collider tiles copy the
 * nodes themselves.
 */
#include "content/terrain/height_grid.hpp"

#include <stb/stb_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>

#include "content/terrain/terrain_noise.hpp"
#include "engine/asset_folder.hpp"

namespace tf::content {
namespace {

// The layout of the flat sea that stands in for a missing grid: the committed grid's.
TerrainAssetInfo flatSeaLayout() {
    // Nodes, not cells, are counted: 2001 columns span 2000 * 25 = 50000 units, so x runs from
    // -25500 to 24500, and 2081 rows bring z up to 26500.
    TerrainAssetInfo info;
    info.originX = -25500;
    info.originZ = -25500;
    info.cellSize = 25;
    info.columns = 2001;
    info.rows = 2081;
    info.source = "flat sea (no terrain loaded)";
    return info;
}

std::string readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open " + path + ": " + std::strerror(errno);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return "cannot read " + path;
    return {};
}

// An empty directory yields the bare name, which then resolves against the working directory.
std::string joinPath(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

}  // namespace

HeightGrid::HeightGrid() : info_(flatSeaLayout()) {}

std::string HeightGrid::load(const std::string& directory) {
    // Dropping the old terrain first means that each error return below leaves the flat sea, even
    // when an earlier load had succeeded.
    heights_.clear();
    info_ = flatSeaLayout();

    const std::string infoPath = joinPath(directory, kTerrainInfoFile);
    std::string text;
    if (std::string error = readFile(infoPath, text); !error.empty()) return error;
    TerrainAssetInfo info;
    if (std::string error = parseTerrainInfo(text, info); !error.empty())
        return infoPath + ": " + error;

    // The noise that roughens the grid needs only its size: made beside the image's decoding.
    auto noise = std::async(std::launch::async, terrainNoiseField, info.columns, info.rows,
                            kTerrainNoiseSeed);
    // From here on an early return waits for the noise task to end, because the future of
    // std::async blocks in its destructor.
    const std::string imagePath = joinPath(directory, info.imageFile);
    std::string png;
    if (std::string error = readFile(imagePath, png); !error.empty()) return error;
    // Checked before decoding, so an image paired with the wrong parameter file is reported as
    // such and not as odd heights.
    if (fnv1a64(png.data(), png.size()) != info.imageHash)
        return imagePath + " is damaged or does not belong to " + infoPath +
               " (checksum differs); regenerate it with tinfish_terrain_tool";

    const auto* bytes = reinterpret_cast<const stbi_uc*>(png.data());
    const int size = static_cast<int>(png.size());
    int width = 0, height = 0, channels = 0;
    // stb_image would convert other depths and channel counts without complaint, so the format is
    // tested on the encoded bytes.
    if (!stbi_info_from_memory(bytes, size, &width, &height, &channels) ||
        !stbi_is_16_bit_from_memory(bytes, size) || channels != 1)
        return imagePath + " is not a 16-bit greyscale PNG";
    // The loops below index the pixels by the parameter file's size, so the image must match it
    // exactly.
    if (width != info.columns || height != info.rows)
        return imagePath + " is " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, " + infoPath + " says " + std::to_string(info.columns) + " x " +
               std::to_string(info.rows);
    std::unique_ptr<stbi_us, void (*)(void*)> pixels(
        stbi_load_16_from_memory(bytes, size, &width, &height, &channels, 1), stbi_image_free);
    if (!pixels) return imagePath + ": " + stbi_failure_reason();

    const auto cols = static_cast<std::size_t>(info.columns);
    // One buffer serves twice: each element holds its noise value until the loop overwrites it
    // with the finished height.
    std::vector<float> heights = noise.get();
    for (int r = 0; r < info.rows; ++r) {
        // The image has north at the top; the grid keeps row 0 in the south.
        const stbi_us* line = pixels.get() + static_cast<std::size_t>(info.rows - 1 - r) * cols;
        float* out = heights.data() + static_cast<std::size_t>(r) * cols;
        for (int c = 0; c < info.columns; ++c) {
            const double h = info.heightOffset + line[c] * info.heightScale;
            out[c] = static_cast<float>(roughen(h, out[c]));
        }
    }
    info_ = info;
    heights_ = std::move(heights);
    return {};
}

// The edges are the outermost nodes, hence the index of the last column and row rather than their
// number.
GridBounds HeightGrid::bounds() const {
    return {info_.originX, nodeX(info_.columns - 1), info_.originZ, nodeZ(info_.rows - 1)};
}

double HeightGrid::nodeHeight(int column, int row) const {
    if (heights_.empty()) return kFlatSeaFloor;
    column = std::clamp(column, 0, info_.columns - 1);
    row = std::clamp(row, 0, info_.rows - 1);
    return heights_[static_cast<std::size_t>(row) * static_cast<std::size_t>(info_.columns) +
                    static_cast<std::size_t>(column)];
}

void HeightGrid::sampleRow(double x0, double dx, double z, int count, float* out) const {
    if (heights_.empty()) {
        std::fill(out, out + std::max(count, 0), static_cast<float>(kFlatSeaFloor));
        return;
    }
    // Position in cells from the southern edge; clamping makes points beyond the grid take the
    // edge's heights.
    const double v = std::clamp((z - info_.originZ) / info_.cellSize, 0.0, info_.rows - 1.0);
    // Stopping at the last row but one keeps a northern neighbour available. With 2081 rows, z on
    // the northern edge gives v = 2080, r = 2079 and fv = 1, which picks row 2080 exactly.
    const int r = std::min(static_cast<int>(v), info_.rows - 2);
    const double fv = v - r;
    const float* south =
        heights_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(info_.columns);
    const float* north = south + info_.columns;
    for (int i = 0; i < count; ++i) {
        const double u =
            std::clamp((x0 + i * dx - info_.originX) / info_.cellSize, 0.0, info_.columns - 1.0);
        const int c = std::min(static_cast<int>(u), info_.columns - 2);
        const double fu = u - c;
        const double s = south[c] + (south[c + 1] - south[c]) * fu;
        const double n = north[c] + (north[c + 1] - north[c]) * fu;
        out[i] = static_cast<float>(s + (n - s) * fv);
    }
}

// Uses the same clamping and weights as sampleRow, so a change to one must be made in the other.
double HeightGrid::heightAt(double x, double z) const {
    if (heights_.empty()) return kFlatSeaFloor;
    const double u = std::clamp((x - info_.originX) / info_.cellSize, 0.0, info_.columns - 1.0);
    const double v = std::clamp((z - info_.originZ) / info_.cellSize, 0.0, info_.rows - 1.0);
    const int c = std::min(static_cast<int>(u), info_.columns - 2);
    const int r = std::min(static_cast<int>(v), info_.rows - 2);
    const double fu = u - c, fv = v - r;
    const double south = nodeHeight(c, r) * (1 - fu) + nodeHeight(c + 1, r) * fu;
    const double north = nodeHeight(c, r + 1) * (1 - fu) + nodeHeight(c + 1, r + 1) * fu;
    return south * (1 - fv) + north * fv;
}

HeightTile HeightGrid::tileAround(double x, double z, double halfSize) const {
    HeightTile tile;
    // Written as a negated comparison so that a NaN halfSize is refused too.
    if (!(halfSize >= 0) || !std::isfinite(x) || !std::isfinite(z)) return tile;
    const double cell = info_.cellSize;
    // Rounding inwards keeps just the nodes inside the window. With the flat sea's layout, x = 0
    // and halfSize = 60 give 1017.6 and 1022.4, so columns 1018 to 1022.
    const double c0 = std::ceil((x - halfSize - info_.originX) / cell);
    const double c1 = std::floor((x + halfSize - info_.originX) / cell);
    const double r0 = std::ceil((z - halfSize - info_.originZ) / cell);
    const double r1 = std::floor((z + halfSize - info_.originZ) / cell);
    const int first = static_cast<int>(std::max(c0, 0.0));
    const int last = static_cast<int>(std::min(c1, info_.columns - 1.0));
    const int bottom = static_cast<int>(std::max(r0, 0.0));
    const int top = static_cast<int>(std::min(r1, info_.rows - 1.0));
    // A tile needs two nodes along each axis to form a cell; a window holding a single column or
    // row counts as empty.
    if (c1 < 0 || r1 < 0 || c0 > info_.columns - 1 || r0 > info_.rows - 1 || last <= first ||
        top <= bottom)
        return tile;

    tile.firstColumn = first;
    tile.firstRow = bottom;
    tile.originX = nodeX(first);
    tile.originZ = nodeZ(bottom);
    tile.field.columns = last - first + 1;
    tile.field.rows = top - bottom + 1;
    tile.field.cellSize = cell;
    tile.field.heights.reserve(static_cast<std::size_t>(tile.field.columns) *
                               static_cast<std::size_t>(tile.field.rows));
    // Row by row from the south, so that sample (0, 0) is the node at the tile's origin.
    for (int r = bottom; r <= top; ++r)
        for (int c = first; c <= last; ++c)
            tile.field.heights.push_back(static_cast<float>(nodeHeight(c, r)));
    return tile;
}

std::string defaultTerrainDirectory(std::string* error) {
    const AssetFolder assets = findAssetFolder("terrain/baltic_heights.txt");
    if (!assets.found()) {
        if (error) *error = assets.error;
        return {};
    }
    // Cleared on success so that a caller's old message is not taken for a new failure.
    if (error) error->clear();
    return (assets.folder / "terrain").string();
}

}  // namespace tf::content
