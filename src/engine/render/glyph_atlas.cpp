/*
 * Packs glyph bitmaps into one CPU-side page and remembers where each went, keyed by glyph and
 * pixel size. A miss in get() rasterises the glyph, asks place() for a spot on a shelf, copies the
 * coverage in and widens the range of dirty rows for the owner to upload. Entry pointers handed
 * out stay valid until clear(), which empties the map.
 */
#include "engine/render/glyph_atlas.hpp"

#include <algorithm>
#include <cstring>

namespace tf::render {

namespace {
std::uint64_t key(int glyph, int pixelSize) {
    // The size takes the low 16 bits and the glyph the bits above: glyph 5 at size 20 gives 5 *
    // 65536 + 20 = 327700.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(glyph)) << 16) |
           static_cast<std::uint16_t>(pixelSize);
}
}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize)
    : size_(pageSize), pixels_(static_cast<std::size_t>(pageSize) * pageSize, 0) {}

void GlyphAtlas::clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelves_.clear();
    entries_.clear();
    nextShelfY_ = 0;
    full_ = false;
    dirtyBegin_ = 0;
    // The whole page counts as dirty, so the zeroed rows replace the old glyphs in the texture
    // too.
    dirtyEnd_ = size_;
    ++generation_;
}

// The size is used as given, while get() stores under the clamped size; above kMaxPixelSize, look
// up kMaxPixelSize.
const GlyphAtlas::Entry* GlyphAtlas::find(int glyph, int pixelSize) const {
    auto it = entries_.find(key(glyph, pixelSize));
    return it == entries_.end() ? nullptr : &it->second;
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    // The shelf that wastes least height, among those with room.
    Shelf* best = nullptr;
    for (auto& s : shelves_) {
        // For h = 12 this accepts shelves 12 to 18 high (12 + 4 + 2), so small glyphs do not use
        // up tall shelves.
        if (s.height >= h && s.height <= h + h / 3 + 2 && s.used + w <= size_) {
            if (!best || s.height < best->height) best = &s;
        }
    }
    if (!best) {
        if (nextShelfY_ + h > size_ || w > size_) return false;
        shelves_.push_back({nextShelfY_, h, 0});
        nextShelfY_ += h;
        best = &shelves_.back();
    }
    x = best->used;
    y = best->y;
    best->used += w;
    return true;
}

const GlyphAtlas::Entry* GlyphAtlas::get(const Font& font, int glyph, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const std::uint64_t k = key(glyph, pixelSize);
    auto it = entries_.find(k);
    if (it != entries_.end()) return &it->second;

    const GlyphBitmap bitmap = font.rasterise(glyph, pixelSize);
    Entry e;
    e.left = bitmap.left;
    e.top = bitmap.top;
    // A blank glyph such as a space takes no room but is still stored, so it is not rasterised
    // again.
    if (bitmap.width > 0 && bitmap.height > 0) {
        int x = 0, y = 0;
        if (!place(bitmap.width + 2 * kPadding, bitmap.height + 2 * kPadding, x, y)) {
            full_ = true;
            return nullptr;
        }
        e.x = x + kPadding;
        e.y = y + kPadding;
        e.width = bitmap.width;
        e.height = bitmap.height;
        for (int row = 0; row < bitmap.height; ++row) {
            std::memcpy(&pixels_[static_cast<std::size_t>(e.y + row) * size_ + e.x],
                        &bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width],
                        static_cast<std::size_t>(bitmap.width));
        }
        // The padding rows go up too: filtering at a glyph's edge reads them.
        const int top = e.y - kPadding, bottom = e.y + e.height + kPadding;
        // An empty range is replaced, not merged: its begin may be 0, and the minimum would then
        // drag in rows from the top of the page.
        if (dirtyBegin_ == dirtyEnd_) {
            dirtyBegin_ = top;
            dirtyEnd_ = bottom;
        } else {
            dirtyBegin_ = std::min(dirtyBegin_, top);
            dirtyEnd_ = std::max(dirtyEnd_, bottom);
        }
    }
    return &entries_.emplace(k, e).first->second;
}

}  // namespace tf::render
