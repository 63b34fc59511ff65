/*
 * Packs glyphs of the default font into square atlas pages and checks placement, pixels, upload
 * rows and what happens when a page fills up. get rasterises and places a glyph or finds it
 * already there, while find looks up what has been placed. The rows touched since the last
 * markUploaded form one range, and clear empties the page for a new start.
 */
#include "engine/render/glyph_atlas.hpp"

#include <gtest/gtest.h>

namespace tf::render {
namespace {

class GlyphAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto loaded = Font::load(Font::defaultPath());
        ASSERT_TRUE(loaded.font) << loaded.error;
        font_ = std::move(loaded.font);
    }
    std::unique_ptr<Font> font_;
};

// Edges that merely touch do not count: with a at 0 and 10 wide, b at 10 gives 10 < 10, which is
// false.
bool overlap(const GlyphAtlas::Entry& a, const GlyphAtlas::Entry& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST_F(GlyphAtlasTest, PacksGlyphsApartWithTheirExactPixels) {
    GlyphAtlas atlas(512);
    std::vector<std::pair<int, int>> asked;  // glyph, size
    for (int size : {12, 19, 33}) {
        // Looping over the literal also visits its terminating zero. Letters that repeat make the
        // same glyph and size be asked for more than once.
        for (char32_t c : U"Сrew équipage ёжиком \u2019\u0153") {
            const int g = font_->glyphIndex(c);
            ASSERT_TRUE(atlas.get(*font_, g, size));
            asked.push_back({g, size});
        }
    }
    std::vector<const GlyphAtlas::Entry*> entries;
    // The look-ups wait until everything is packed, so a later glyph that overwrote an earlier one
    // shows up in the pixel comparison.
    for (auto [g, size] : asked) {
        const GlyphAtlas::Entry* e = atlas.find(g, size);
        ASSERT_TRUE(e);
        // Glyphs without ink, such as the space, have no pixels to compare.
        if (e->empty()) continue;
        EXPECT_GE(e->x, 0);
        EXPECT_GE(e->y, 0);
        EXPECT_LE(e->x + e->width, atlas.pageSize());
        EXPECT_LE(e->y + e->height, atlas.pageSize());
        const GlyphBitmap b = font_->rasterise(g, size);
        ASSERT_EQ(b.width, e->width);
        ASSERT_EQ(b.height, e->height);
        EXPECT_EQ(b.left, e->left);
        EXPECT_EQ(b.top, e->top);
        for (int y = 0; y < b.height; ++y) {
            for (int x = 0; x < b.width; ++x) {
                // The page is stored row by row with one value a pixel. For an entry at (10, 3) on
                // a 512 page, its pixel (4, 2) is at 5 * 512 + 14 = 2574.
                ASSERT_EQ(atlas.pixels()[(e->y + y) * atlas.pageSize() + e->x + x],
                          b.coverage[y * b.width + x]);
            }
        }
        entries.push_back(e);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            // A repeated request gives the same entry pointer, and an entry naturally overlaps
            // itself.
            if (entries[i] != entries[j]) {
                EXPECT_FALSE(overlap(*entries[i], *entries[j]));
            }
        }
    }
}

TEST_F(GlyphAtlasTest, DirtyRowsCoverEveryNewGlyph) {
    GlyphAtlas atlas(256);
    // Starts from an empty dirty range, so that what follows comes from the two glyphs alone.
    atlas.markUploaded();
    EXPECT_EQ(atlas.dirtyBegin(), atlas.dirtyEnd());
    const GlyphAtlas::Entry* a = atlas.get(*font_, font_->glyphIndex(U'W'), 40);
    const GlyphAtlas::Entry* b = atlas.get(*font_, font_->glyphIndex(U'ж'), 14);
    // Both glyphs are checked after both were added: the range must grow to hold the two, not just
    // follow the latest.
    for (const auto* e : {a, b}) {
        ASSERT_TRUE(e);
        EXPECT_LE(atlas.dirtyBegin(), e->y);
        EXPECT_GE(atlas.dirtyEnd(), e->y + e->height);
    }
    atlas.markUploaded();
    atlas.get(*font_, font_->glyphIndex(U'W'), 40);  // already there: nothing new to upload
    EXPECT_EQ(atlas.dirtyBegin(), atlas.dirtyEnd());
}

TEST_F(GlyphAtlasTest, AFullPageRefusesUntilCleared) {
    GlyphAtlas atlas(64);
    int placed = 0;
    const std::u32string letters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (char32_t c : letters) {
        // get returns null once a letter finds no room, and the page then counts as full.
        if (!atlas.get(*font_, font_->glyphIndex(c), 30)) break;
        ++placed;
    }
    EXPECT_TRUE(atlas.full());
    EXPECT_GT(placed, 0);
    EXPECT_LT(placed, static_cast<int>(letters.size()));
    const auto generation = atlas.generation();
    atlas.clear();
    EXPECT_FALSE(atlas.full());
    EXPECT_EQ(atlas.glyphCount(), 0u);
    // Entries found before the clear no longer describe the page, and the changed generation is
    // the sign of that.
    EXPECT_NE(atlas.generation(), generation);
    EXPECT_TRUE(atlas.get(*font_, font_->glyphIndex(letters.back()), 30));
}

TEST_F(GlyphAtlasTest, VeryLargeSizesAreRasterisedAtTheCap) {
    GlyphAtlas atlas(1024);
    const int g = font_->glyphIndex(U'M');
    atlas.get(*font_, g, 400);
    // get files the glyph under the capped size and find does not cap by itself, so a look-up with
    // the size first asked for finds nothing.
    EXPECT_TRUE(atlas.find(g, GlyphAtlas::kMaxPixelSize));
    EXPECT_FALSE(atlas.find(g, 400));
}

}  // namespace
}  // namespace tf::render
