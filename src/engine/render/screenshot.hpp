#pragma once
// Frames to PNG files: the console's `screenshot <file.png>` and the --screenshot option.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tf::render {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom
    std::uint8_t* pixel(int x, int y) {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    const std::uint8_t* pixel(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

// Reads the bound read framebuffer (GL rows come bottom-up; the image is turned upright)
// and makes it opaque.
Image readFramebuffer(int width, int height);
void flipRows(Image& image);
// Empty on success, else why not (for the console's error line).
std::string writePng(const std::filesystem::path& file, const Image& image);

}  // namespace tf::render
