/*
 * Packs 16-bit samples into a PNG held in memory and writes it out in one go. Each row is turned
 * into big-endian bytes, filtered against the raw row above it and appended to one buffer, which
 * zlib then compresses as a whole. The result goes into a single IDAT chunk between the header and
 * the end chunk. Rows must be handled from top to bottom, because the filters predict from the row
 * before.
 */
#include "png16_writer.hpp"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <fstream>

namespace tf::terrain_tool {
namespace {

// The table is built on the first call and kept. Inverting on entry and exit lets a caller
// continue a checksum by passing the previous result as crc. Inside this namespace the name hides
// zlib's own crc32.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Works from the lowest bit up, so the polynomial is in its bit-reversed form.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

// PNG wants the most significant byte first; shifting gives that on any host.
void putBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// The length counts the data alone, while the checksum covers the type and the data but not the
// length. For the 13-byte header that is a length of 13 and a checksum over 17 bytes.
void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data,
              std::size_t size) {
    putBigEndian32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    putBigEndian32(out, crc32(out.data() + start, size + 4));
}

// Returns the neighbour closest to a + b - c. For a = 10, b = 20, c = 12 the estimate is 18, the
// distances are 8, 2 and 6, and b wins. Ties must go to a, then b, then c, because the decoder
// repeats the same choice.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Filters one scanline of big-endian 16-bit samples (2 bytes a pixel) with the filter that
// leaves the smallest residuals, the usual heuristic; smooth terrain favours Paeth and Up.
void filterRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t bytes,
               std::vector<std::uint8_t>& out) {
    // The step back to the same byte of the pixel on the left, so high bytes are predicted from
    // high bytes and low from low.
    constexpr std::size_t bpp = 2;
    std::array<std::vector<std::uint8_t>, 5> candidates;
    std::size_t best = 0;
    // Negative means no score yet, so filter 0 is taken first; on a tie the lower filter number
    // stays.
    long bestScore = -1;
    for (std::size_t f = 0; f < 5; ++f) {
        auto& c = candidates[f];
        c.resize(bytes);
        long score = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            // Neighbours left of the row or above the image count as 0, as the decoder assumes
            // too.
            const int a = i >= bpp ? row[i - bpp] : 0;
            const int b = above ? above[i] : 0;
            const int cc = (above && i >= bpp) ? above[i - bpp] : 0;
            int predicted = 0;
            switch (f) {
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    // Added as int, so a sum above 255 is not cut off before halving.
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = paeth(a, b, cc);
                    break;
                default:
                    break;
            }
            // The difference wraps modulo 256 and the decoder's addition wraps back: 3 - 250 is
            // stored as 9, and 250 + 9 = 259 gives 3 again.
            c[i] = static_cast<std::uint8_t>(row[i] - predicted);
            // Read as signed, so a residual of 255 counts as -1 and costs 1.
            score += std::abs(static_cast<int>(static_cast<std::int8_t>(c[i])));
        }
        if (bestScore < 0 || score < bestScore) {
            bestScore = score;
            best = f;
        }
    }
    // The filter number goes in front of its row, which is the extra byte per row that the caller
    // reserves.
    out.push_back(static_cast<std::uint8_t>(best));
    out.insert(out.end(), candidates[best].begin(), candidates[best].end());
}

}  // namespace

std::string writeGrey16Png(const std::string& path, int width, int height,
                           const std::vector<std::uint16_t>& samples) {
    if (width <= 0 || height <= 0 ||
        samples.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return "bad image size for " + path;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 2;
    std::vector<std::uint8_t> filtered;
    filtered.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    std::vector<std::uint8_t> previous, current(rowBytes);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint16_t v =
                samples[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)];
            current[static_cast<std::size_t>(x) * 2] = static_cast<std::uint8_t>(v >> 8);
            current[static_cast<std::size_t>(x) * 2 + 1] = static_cast<std::uint8_t>(v);
        }
        // Passes the raw row above, not the filtered one. previous is empty only for the first
        // row.
        filterRow(current.data(), previous.empty() ? nullptr : previous.data(), rowBytes, filtered);
        previous = current;
    }

    // Starts as the worst-case size for the buffer; compress2 then replaces it with the real
    // length, which is what the IDAT chunk must use.
    uLongf compressedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<std::uint8_t> compressed(compressedSize);
    if (compress2(compressed.data(), &compressedSize, filtered.data(),
                  static_cast<uLong>(filtered.size()), Z_BEST_COMPRESSION) != Z_OK)
        return "deflate failed for " + path;

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    putBigEndian32(header, static_cast<std::uint32_t>(width));
    putBigEndian32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {16, 0, 0, 0, 0});  // 16 bits, greyscale, deflate, no interlace
    putChunk(png, "IHDR", header.data(), header.size());
    putChunk(png, "IDAT", compressed.data(), compressedSize);
    putChunk(png, "IEND", nullptr, 0);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffer, so a late write error is caught by the test below.
    out.close();
    if (!out) return "cannot write " + path;
    return {};
}

}  // namespace tf::terrain_tool
