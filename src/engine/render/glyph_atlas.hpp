#pragma once
// One coverage texture holding every glyph drawn so far, each rasterised at the exact pixel
// size it is shown at, so text stays sharp on any window size. Glyphs are added on first use
// (a shelf packer); when the page fills up it is cleared at the start of the next frame and
// refilled with what is on screen. Sizes above kMaxPixelSize are drawn from that size,
// scaled with linear filtering.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/font.hpp"

namespace tf::render {

class GlyphAtlas {
  public:
    static constexpr int kMaxPixelSize = 128;
    static constexpr int kPadding = 1;  // empty pixels around each glyph, against bleeding

    struct Entry {
        int x = 0, y = 0, width = 0, height = 0;  // in the page, rows top to bottom
        int left = 0, top = 0;                    // bitmap offset from pen and baseline
        bool empty() const { return width == 0 || height == 0; }
    };

    explicit GlyphAtlas(int pageSize = 2048);

    int pageSize() const { return size_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // The glyph at that size, rasterised now if it is new. Null when the page is full.
    const Entry* get(const Font& font, int glyph, int pixelSize);
    const Entry* find(int glyph, int pixelSize) const;
    std::size_t glyphCount() const { return entries_.size(); }

    // Set once a glyph did not fit; the owner clears the page between frames.
    bool full() const { return full_; }
    void clear();

    // Rows changed since the last upload, [begin, end); begin == end when nothing changed.
    int dirtyBegin() const { return dirtyBegin_; }
    int dirtyEnd() const { return dirtyEnd_; }
    void markUploaded() { dirtyBegin_ = dirtyEnd_ = 0; }
    // Incremented by clear(): a texture made from an older generation must be rebuilt whole.
    std::uint64_t generation() const { return generation_; }

  private:
    struct Shelf {
        int y, height, used;
    };
    bool place(int w, int h, int& x, int& y);

    int size_;
    std::vector<std::uint8_t> pixels_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    std::unordered_map<std::uint64_t, Entry> entries_;
    bool full_ = false;
    int dirtyBegin_ = 0, dirtyEnd_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace tf::render
