#pragma once
// A 16-bit greyscale PNG writer. stb_image_write only writes 8 bits a channel (and only with
// fixed Huffman codes), so this builds the PNG chunks itself and deflates with zlib.
#include <cstdint>
#include <string>
#include <vector>

namespace tf::terrain_tool {

// `samples` is width * height values, first row at the top of the image.
// Returns an empty string on success, else what went wrong.
std::string writeGrey16Png(const std::string& path, int width, int height,
                           const std::vector<std::uint16_t>& samples);

}  // namespace tf::terrain_tool
