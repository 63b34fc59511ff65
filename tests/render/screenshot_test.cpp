/*
 * Checks the row flip and the PNG writer on a tiny image whose rows and columns can be told apart.
 * writePng answers with an empty string on success and a reason otherwise, and the written file is
 * read back through stb_image to compare every byte.
 */
#include "engine/render/screenshot.hpp"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

namespace tf::render {
namespace {

Image stripes() {
    // Top row red, bottom row blue, as the player would see them.
    Image image;
    image.width = 3;
    image.height = 4;
    image.rgba.resize(3 * 4 * 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 3; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = y == 0 ? 255 : 0;
            // Green runs 0, 100, 200 across the columns, so a mirrored row would be noticed too.
            p[1] = static_cast<std::uint8_t>(x * 100);
            p[2] = y == 3 ? 255 : 0;
            p[3] = 255;
        }
    }
    return image;
}

TEST(Screenshot, FlippingTurnsGlRowsUpright) {
    Image image = stripes();
    flipRows(image);
    EXPECT_EQ(image.pixel(0, 0)[2], 255);
    EXPECT_EQ(image.pixel(0, 3)[0], 255);
    flipRows(image);
    // Two flips must give back the exact bytes.
    EXPECT_EQ(image.rgba, stripes().rgba);
}

TEST(Screenshot, WritesAPngThatReadsBackTheSame) {
    const auto file = std::filesystem::temp_directory_path() / "tinfish-screenshot-test.png";
    const Image image = stripes();
    ASSERT_EQ(writePng(file, image), "");
    int w = 0, h = 0, channels = 0;
    // Asking for four channels makes the loaded data line up with the image's RGBA bytes.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_TRUE(data);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 4);
    EXPECT_TRUE(std::equal(image.rgba.begin(), image.rgba.end(), data));
    stbi_image_free(data);
    std::filesystem::remove(file);
}

TEST(Screenshot, SaysWhyItCouldNotWrite) {
    EXPECT_NE(writePng("/nonexistent-folder/shot.png", stripes()).find("does not exist"),
              std::string::npos);
    // /proc exists but takes no new files, so the failure comes from the writing and not from a
    // missing folder.
    EXPECT_FALSE(writePng("/proc/shot.png", stripes()).empty());
    EXPECT_FALSE(writePng("", stripes()).empty());
    EXPECT_FALSE(writePng("/tmp/empty.png", Image{}).empty());
}

}  // namespace
}  // namespace tf::render
