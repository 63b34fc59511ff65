/*
 * Turns the framebuffer into an upright, opaque RGBA image and writes it as a PNG. readFramebuffer
 * yields an empty image for a size without area, which writePng then refuses with a message.
 */
#include "engine/render/screenshot.hpp"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <system_error>

namespace tf::render {

void flipRows(Image& image) {
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // Rows are swapped in pairs from the outside in; of 5 rows, 0 and 4 then 1 and 3 change
    // places, and row 2 stays.
    for (int y = 0; y < image.height / 2; ++y) {
        auto top = image.rgba.begin() + static_cast<std::ptrdiff_t>(y * stride);
        auto bottom =
            image.rgba.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * stride);
        std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(stride), bottom);
    }
}

Image readFramebuffer(int width, int height) {
    Image image;
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    if (image.rgba.empty()) return image;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    flipRows(image);
    // Alpha is every fourth byte from 3 on. Blending leaves odd values there, which would show as
    // see-through patches in the PNG.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

std::string writePng(const std::filesystem::path& file, const Image& image) {
    if (image.width <= 0 || image.height <= 0) return "there is no frame to write";
    if (file.empty()) return "no file name given";
    std::error_code ec;
    const auto folder = file.parent_path();
    // Passing an error code keeps is_directory from throwing; a failed lookup reads as a missing
    // folder. A bare file name has no parent and skips the test.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        return "the folder " + folder.string() + " does not exist";
    }
    if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        return "could not write " + file.string();
    }
    return {};
}

}  // namespace tf::render
