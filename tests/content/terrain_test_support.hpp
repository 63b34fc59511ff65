#pragma once
// Helpers for the terrain tests: the committed grid, loaded once, and small hand-made grid
// files for the loader's corner cases.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "content/terrain/height_grid.hpp"

namespace tf::content::testing {

// The committed Baltic grid, loaded on first use and shared by every test.
const HeightGrid& balticGrid();
std::string balticDirectory();

// A fresh empty folder under the system's temporary folder, removed with the object.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A 16-bit greyscale PNG (stored, uncompressed deflate), rows top to bottom.
std::vector<std::uint8_t> grey16Png(int width, int height,
                                    const std::vector<std::uint16_t>& values);
// An 8-bit greyscale PNG of the same kind.
std::vector<std::uint8_t> grey8Png(int width, int height, const std::vector<std::uint8_t>& values);

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void writeText(const std::filesystem::path& path, const std::string& text);

// Writes `png` and a parameter file describing it (hash included) into `folder`.
void writeGridFiles(const std::filesystem::path& folder, const std::vector<std::uint8_t>& png,
                    TerrainAssetInfo info);

}  // namespace tf::content::testing
