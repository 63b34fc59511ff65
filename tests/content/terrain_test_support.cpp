/*
 * Turns pixel values into greyscale PNG files byte by byte, without an image library, and puts
 * them on disk as input for the grid loader. Values become scanlines, the scanlines a zlib stream
 * and the stream an IDAT chunk, each chunk closed by its CRC. The last step hashes the finished
 * image bytes and writes the parameter text naming that hash, so image and text agree. The
 * committed grid takes another path: it is loaded from the source tree once per process and then
 * shared.
 */
#include "terrain_test_support.hpp"

#include <array>
#include <fstream>
#include <random>

namespace tf::content::testing {
namespace {

// Bit-by-bit CRC-32 in its reflected form. The start value of all ones and the final inversion are
// both part of the checksum PNG prescribes.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length field counts the data alone, while the CRC covers type and data, so `start` is taken
// after the length is written. An IEND chunk thus has length 0 and a CRC over its four type bytes.
void chunk(std::vector<std::uint8_t>& png, const char* type,
           const std::vector<std::uint8_t>& data) {
    put32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(png, crc32(png.data() + start, data.size() + 4));
}

// Scanlines (each with filter byte 0) wrapped in a zlib stream of stored blocks.
std::vector<std::uint8_t> png(int width, int height, int bitDepth,
                              const std::vector<std::uint8_t>& scanlines) {
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::size_t pos = 0;
    // A stored block's length has 16 bits, so longer input is split: 70000 bytes become blocks of
    // 65535 and 4465, and only the second carries the final flag. The test sits at the end so that
    // empty input still gets its one final block.
    do {
        const std::size_t n = std::min<std::size_t>(65535, scanlines.size() - pos);
        z.push_back(pos + n == scanlines.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), scanlines.begin() + static_cast<long>(pos),
                 scanlines.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < scanlines.size());
    // Adler-32 over the raw scanlines, not over the block headers. It is stored high byte first,
    // unlike the block lengths above.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : scanlines) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {static_cast<std::uint8_t>(bitDepth), 0, 0, 0, 0});
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

}  // namespace

const HeightGrid& balticGrid() {
    // A failed load is only printed and the grid is returned all the same, so a test has to check
    // for itself that it is loaded.
    static const HeightGrid grid = [] {
        HeightGrid g;
        const std::string error = g.load(balticDirectory());
        if (!error.empty()) std::fprintf(stderr, "terrain tests: %s\n", error.c_str());
        return g;
    }();
    return grid;
}

std::string balticDirectory() {
    return std::string(TINFISH_SOURCE_DIR) + "/assets/terrain";
}

ScratchFolder::ScratchFolder() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("tinfish-terrain-test-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The error code takes a failed removal, which would otherwise be thrown out of the
    // destructor.
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::uint8_t> grey16Png(int width, int height,
                                    const std::vector<std::uint16_t>& values) {
    std::vector<std::uint8_t> lines;
    for (int y = 0; y < height; ++y) {
        lines.push_back(0);
        for (int x = 0; x < width; ++x) {
            // Row by row, so `values` must hold at least width * height entries. PNG wants samples
            // high byte first: 0x1234 goes out as 0x12, 0x34.
            const std::uint16_t v = values[static_cast<std::size_t>(y * width + x)];
            lines.push_back(static_cast<std::uint8_t>(v >> 8));
            lines.push_back(static_cast<std::uint8_t>(v));
        }
    }
    return png(width, height, 16, lines);
}

std::vector<std::uint8_t> grey8Png(int width, int height, const std::vector<std::uint8_t>& values) {
    std::vector<std::uint8_t> lines;
    for (int y = 0; y < height; ++y) {
        lines.push_back(0);
        for (int x = 0; x < width; ++x)
            lines.push_back(values[static_cast<std::size_t>(y * width + x)]);
    }
    return png(width, height, 8, lines);
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
}

void writeGridFiles(const std::filesystem::path& folder, const std::vector<std::uint8_t>& png,
                    TerrainAssetInfo info) {
    writeBytes(folder / info.imageFile, png);
    // `info` is a copy, so the caller's hash stays as it was.
    info.imageHash = fnv1a64(png.data(), png.size());
    writeText(folder / kTerrainInfoFile, formatTerrainInfo(info));
}

}  // namespace tf::content::testing
