#pragma once
// The coastline raster from GMT: one byte per 15-arc-second pixel, 0 sea, 1 land, 2 lake.
#include <cstdint>
#include <string>
#include <vector>

namespace tf::terrain_tool {

enum class Surface : std::uint8_t { Sea = 0, Land = 1, Lake = 2 };

struct LandMask {
    int columns = 0;
    int rows = 0;
    double west = 0, east = 0, south = 0, north = 0;  // degrees, pixel edges
    std::vector<std::uint8_t> pixels;                 // north row first

    Surface at(double lonDeg, double latDeg) const;
};

// Reads the output of `gmt grdconvert ... =bb`: GMT's 892-byte native header followed by
// one byte per pixel. Returns an empty string on success, else what is wrong with the file.
std::string readNativeByteGrid(const std::string& path, LandMask& mask);

}  // namespace tf::terrain_tool
