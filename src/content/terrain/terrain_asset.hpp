#pragma once
// The committed sea terrain: a 16-bit greyscale PNG of heights and a small text file that says
// how to read it. The terrain tool writes both; the game reads both. One definition of the
// text format serves the two.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/terrain/projection.hpp"

namespace tf::content {

inline constexpr const char* kTerrainInfoFile = "baltic_heights.txt";
inline constexpr const char* kTerrainImageFile = "baltic_heights.png";
inline constexpr int kTerrainFormatVersion = 1;

struct TerrainAssetInfo {
    std::string imageFile = kTerrainImageFile;
    std::uint64_t imageHash = 0;  // FNV-1a 64 of the PNG file, to tell a damaged copy
    double originX = 0;           // world x, z of grid node (0, 0), the south-west corner
    double originZ = 0;
    double cellSize = 1;
    int columns = 0;          // nodes along x
    int rows = 0;             // nodes along z; the image's first row is the northern one
    double heightOffset = 0;  // metres = offset + value * scale
    double heightScale = 1;
    ConicProjection projection;
    std::string source;
};

std::string formatTerrainInfo(const TerrainAssetInfo& info);
// Returns an empty string on success, else what is wrong with the text.
std::string parseTerrainInfo(const std::string& text, TerrainAssetInfo& info);

std::uint64_t fnv1a64(const void* data, std::size_t size);

}  // namespace tf::content
