/*
 * Loads a raw GMT byte raster into a LandMask and answers which surface lies at a longitude and
 * latitude. The reader checks the header and the exact file size before it touches the mask, but
 * checks the pixel values after filling it, so the mask counts only if the returned string is
 * empty. Lookups then rely on the size, bounds and pixels agreeing with each other.
 */
#include "land_mask.hpp"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tf::terrain_tool {
namespace {

// GMT writes its native header field by field, without padding: three int32, ten doubles,
// then text fields (units, title, command, remark).
constexpr std::size_t kHeaderBytes = 892;

// Copies the bytes because offsets such as 12 are not aligned for a double. The value is taken in
// the host's byte order, and the caller must have checked the length.
template <typename T>
T readField(const std::vector<char>& bytes, std::size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

}  // namespace

Surface LandMask::at(double lonDeg, double latDeg) const {
    // A mask that was never filled has equal bounds; answering here avoids dividing by zero.
    if (columns <= 0 || rows <= 0) return Surface::Land;
    // With west 2, east 33 and 7440 columns, longitude 2.01 gives 0.01 / 31 * 7440 = 2.4, so
    // column 2. The west and north edges belong to the raster, the east and south edges do not.
    const double u = (lonDeg - west) / (east - west) * columns;
    const double v = (north - latDeg) / (north - south) * rows;
    // Outside the raster counts as land so nothing sails off the data.
    if (u < 0 || v < 0 || u >= columns || v >= rows) return Surface::Land;
    const std::size_t i =
        static_cast<std::size_t>(static_cast<int>(v)) * static_cast<std::size_t>(columns) +
        static_cast<std::size_t>(static_cast<int>(u));
    const std::uint8_t value = pixels[i];
    return value == 1 ? Surface::Land : (value == 2 ? Surface::Lake : Surface::Sea);
}

std::string readNativeByteGrid(const std::string& path, LandMask& mask) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open " + path;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < kHeaderBytes) return path + " is too short for a GMT native grid header";

    const auto columns = readField<std::int32_t>(bytes, 0);
    const auto rows = readField<std::int32_t>(bytes, 4);
    const auto registration = readField<std::int32_t>(bytes, 8);
    const auto west = readField<double>(bytes, 12);
    const auto east = readField<double>(bytes, 20);
    const auto south = readField<double>(bytes, 28);
    const auto north = readField<double>(bytes, 36);
    if (columns <= 0 || rows <= 0 || columns > 100000 || rows > 100000)
        return path + ": implausible grid size";
    if (registration != 1) return path + ": expected a pixel-registered grid (-r)";
    // Written as negations so that NaN bounds are refused too.
    if (!(east > west) || !(north > south)) return path + ": empty region in the header";
    const std::size_t expected =
        kHeaderBytes + static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    // For 7440 x 3600 pixels the file must have 26784000 + 892 = 26784892 bytes; a grid saved with
    // wider pixels fails here.
    if (bytes.size() != expected)
        return path + ": " + std::to_string(bytes.size()) + " bytes, expected " +
               std::to_string(expected) + " for " + std::to_string(columns) + " x " +
               std::to_string(rows) + " one-byte pixels";

    mask.columns = columns;
    mask.rows = rows;
    mask.west = west;
    mask.east = east;
    mask.south = south;
    mask.north = north;
    mask.pixels.assign(bytes.begin() + kHeaderBytes, bytes.end());
    for (std::uint8_t v : mask.pixels)
        if (v > 2) return path + ": pixel value " + std::to_string(v) + " is not 0, 1 or 2";
    return {};
}

}  // namespace tf::terrain_tool
