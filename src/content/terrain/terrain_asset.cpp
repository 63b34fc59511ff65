/*
 * Writes the terrain's parameters as lines of a key, a space and a value, reads them back, and
 * hashes blocks of bytes. The writer and the reader share nothing but the key names, so a key
 * changed in formatTerrainInfo() must change in parseTerrainInfo() too. The reader gathers all
 * lines in a map first, so their order does not matter, then fills and checks a local record
 * before handing it over. The image hash is only carried as a value here; the parser does not
 * compare it with the image.
 */
#include "content/terrain/terrain_asset.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace tf::content {
namespace {

// Shortest text that reads back to the same double.
std::string number(double v) {
    char buffer[40];
    // to_chars ignores the locale, so the decimal mark is a point on every machine. The shortest
    // form of a double needs at most 24 characters, so the buffer has room to spare.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

// The whole text must be used up: "12m" fails, and so does "1.5" read as an int, because reading
// stops at the point. from_chars skips no leading spaces and takes no plus sign. After a failure
// `out` may still hold the part that was read.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Exactly 16 hexadecimal digits without a prefix, as the writer's zero-padded form gives; a
// shorter value is refused even if it is a valid number.
bool parseHash(const std::string& text, std::uint64_t& out) {
    if (text.size() != 16) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, 16);
    return ec == std::errc() && ptr == end;
}

// The tolerance is relative to b: for b = 20000 the two may differ by 0.00002. When b is 0 only an
// exact match passes.
bool sameConstant(double a, double b) {
    return std::abs(a - b) <= 1e-9 * std::abs(b);
}

}  // namespace

// File name and source are written as they are, so neither may contain a line break. An empty
// source still reads back, since its line keeps the space after the key.
std::string formatTerrainInfo(const TerrainAssetInfo& info) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(info.imageHash));
    const ConicProjection& p = info.projection;
    std::ostringstream out;
    out << "# Tinfish sea terrain: how to read the height image. Written by tinfish_terrain_tool.\n"
        << "# Node (c, r) lies at x = origin_x + c * cell_size, z = origin_z + r * cell_size;\n"
        << "# the image's first row is r = rows - 1 (north up); metres = offset + value * scale.\n"
        << "format " << kTerrainFormatVersion << "\n"
        << "image " << info.imageFile << "\n"
        << "image_fnv1a64 " << hash << "\n"
        << "origin_x " << number(info.originX) << "\n"
        << "origin_z " << number(info.originZ) << "\n"
        << "cell_size " << number(info.cellSize) << "\n"
        << "columns " << info.columns << "\n"
        << "rows " << info.rows << "\n"
        << "height_offset_m " << number(info.heightOffset) << "\n"
        << "height_scale_m " << number(info.heightScale) << "\n"
        << "# Scene x, z from lon, lat: spherical Lambert conformal conic (see projection.hpp).\n"
        << "projection_s " << number(p.unitsPerRadian) << "\n"
        << "projection_n " << number(p.cone) << "\n"
        << "projection_lonc_deg " << number(p.centralLonDeg) << "\n"
        << "projection_F " << number(p.f) << "\n"
        << "projection_tx " << number(p.offsetX) << "\n"
        << "projection_tz " << number(p.offsetZ) << "\n"
        << "source " << info.source << "\n";
    return out.str();
}

// Returns at the first failed check and leaves `info` untouched on any error, so the caller's old
// values survive a bad text.
std::string parseTerrainInfo(const std::string& text, TerrainAssetInfo& info) {
    std::map<std::string, std::string> values;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Text saved with Windows line ends leaves a carriage return that would otherwise become
        // part of the value and make numbers fail.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.find(' ');
        if (space == std::string::npos || space == 0)
            return "line " + std::to_string(lineNumber) + " is not 'key value'";
        // Only the first space divides the line, so a value such as the source may contain spaces.
        // A repeated key keeps its last value.
        values[line.substr(0, space)] = line.substr(space + 1);
    }

    TerrainAssetInfo parsed;
    std::string missing;
    // Remembers the first missing key and lets parsing go on; the result is checked once all keys
    // have been asked for.
    auto need = [&](const char* key) -> const std::string* {
        auto it = values.find(key);
        if (it == values.end()) {
            if (missing.empty()) missing = key;
            return nullptr;
        }
        return &it->second;
    };
    std::string bad;
    // from_chars accepts "inf" and "nan", so finiteness is tested separately. This also refuses
    // the "nan" that number() writes when it fails.
    auto real = [&](const char* key, double& out) {
        if (const std::string* v = need(key))
            if (!parseNumber(*v, out) || !std::isfinite(out))
                if (bad.empty()) bad = key;
    };
    auto whole = [&](const char* key, int& out) {
        if (const std::string* v = need(key))
            if (!parseNumber(*v, out))
                if (bad.empty()) bad = key;
    };

    int version = 0;
    whole("format", version);
    if (const std::string* v = need("image")) parsed.imageFile = *v;
    if (const std::string* v = need("image_fnv1a64"))
        if (!parseHash(*v, parsed.imageHash)) bad = "image_fnv1a64";
    real("origin_x", parsed.originX);
    real("origin_z", parsed.originZ);
    real("cell_size", parsed.cellSize);
    whole("columns", parsed.columns);
    whole("rows", parsed.rows);
    real("height_offset_m", parsed.heightOffset);
    real("height_scale_m", parsed.heightScale);
    real("projection_s", parsed.projection.unitsPerRadian);
    real("projection_n", parsed.projection.cone);
    real("projection_lonc_deg", parsed.projection.centralLonDeg);
    real("projection_F", parsed.projection.f);
    real("projection_tx", parsed.projection.offsetX);
    real("projection_tz", parsed.projection.offsetZ);
    // The source is optional, unlike the keys above, and unknown keys are ignored.
    if (auto it = values.find("source"); it != values.end()) parsed.source = it->second;

    if (!missing.empty()) return "missing '" + missing + "'";
    if (!bad.empty()) return "unreadable value for '" + bad + "'";
    if (version != kTerrainFormatVersion)
        return "format " + std::to_string(version) + ", this game reads format " +
               std::to_string(kTerrainFormatVersion);
    // Two nodes each way are the least that make a cell. The upper limit keeps columns * rows at
    // 400 million or less, which fits an int.
    if (parsed.columns < 2 || parsed.rows < 2 || parsed.columns > 20000 || parsed.rows > 20000)
        return "implausible grid of " + std::to_string(parsed.columns) + " x " +
               std::to_string(parsed.rows) + " nodes";
    if (!(parsed.cellSize > 0) || !(parsed.heightScale > 0))
        return "cell size and height scale must be positive";
    if (parsed.imageFile.empty() || parsed.imageFile.find('/') != std::string::npos)
        return "the image must be a plain file name beside the parameter file";
    const ConicProjection& p = parsed.projection;
    const ConicProjection& game = kBalticProjection;
    if (!sameConstant(p.unitsPerRadian, game.unitsPerRadian) || !sameConstant(p.cone, game.cone) ||
        !sameConstant(p.centralLonDeg, game.centralLonDeg) || !sameConstant(p.f, game.f) ||
        !sameConstant(p.offsetX, game.offsetX) || !sameConstant(p.offsetZ, game.offsetZ))
        return "the grid was made for another map projection than the game's";
    // Reached only when every check has passed.
    info = parsed;
    return {};
}

// FNV-1a: each byte is mixed in before the multiplication, and the product wraps modulo 2^64.
// Swapping the two steps would give other values than those already stored. Empty input returns
// the starting value.
std::uint64_t fnv1a64(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

}  // namespace tf::content
