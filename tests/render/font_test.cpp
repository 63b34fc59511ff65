/*
 * Checks glyph coverage, metrics and rasterising on the default font, then how loading fails on a
 * bad path and on damaged bytes. The fixture loads the font once for its suite and its tests share
 * that one pointer, so they query the font and leave it as it is. The loading test stands apart
 * from the fixture: there a failure shows as a null font together with an error text.
 */
#include "engine/render/font.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/utf8.hpp"
#include "testkit/showcase_scene.hpp"

namespace tf::render {
namespace {

class FontTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        auto loaded = Font::load(Font::defaultPath());
        ASSERT_TRUE(loaded.font) << loaded.error;
        // The static raw pointer takes over ownership here, which is why TearDownTestSuite deletes
        // it.
        font_ = loaded.font.release();
    }
    static void TearDownTestSuite() { delete font_; }
    static Font* font_;
};
Font* FontTest::font_ = nullptr;

TEST_F(FontTest, HasEveryCodePointTheFiveLanguagesNeed) {
    std::vector<char32_t> missing;
    for (const auto& r : kInterfaceCodepoints) {
        for (char32_t c = r.first; c <= r.last; ++c) {
            if (!font_->hasGlyph(c)) missing.push_back(c);
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " code points missing, first U+" << std::hex
                                 << static_cast<unsigned>(missing.empty() ? 0 : missing[0]);
    // Real interface lines back up the range table: a character used in a text but left out of the
    // ranges is caught here.
    for (const auto& line : showcase::languageLines()) {
        EXPECT_TRUE(font_->missingGlyphs(decodeUtf8(line)).empty()) << line;
    }
}

TEST_F(FontTest, ReportsCodePointsItCannotDraw) {
    // CJK is outside DejaVu Sans: these are what would show as empty boxes.
    const auto missing = font_->missingGlyphs(U"Crew \u4E2D\u6587");
    // The Latin letters and the space must not be reported, and the missing ones come in text
    // order.
    EXPECT_EQ(missing, (std::vector<char32_t>{0x4E2D, 0x6587}));
    EXPECT_NE(font_->glyphIndex(U'\u0421'), font_->glyphIndex(U'C'))
        << "the Cyrillic Es must not fall back to the Latin C";
}

TEST_F(FontTest, MetricsScaleWithTheSize) {
    const auto small = font_->verticalMetrics(10), large = font_->verticalMetrics(40);
    EXPECT_GT(small.ascent, 0);
    EXPECT_LT(small.descent, 0);
    // 40 is four times 10, so any rounding to whole pixels inside the metrics would break the
    // tight tolerance.
    EXPECT_NEAR(large.lineHeight(), 4 * small.lineHeight(), 1e-6);
    const int m = font_->glyphIndex(U'M');
    EXPECT_NEAR(font_->advance(m, 40), 4 * font_->advance(m, 10), 1e-6);
    const GlyphBitmap b = font_->rasterise(m, 40);
    EXPECT_GT(b.width, 20);
    EXPECT_GT(b.top, 20);  // a capital stands well above the baseline
    EXPECT_EQ(b.coverage.size(), static_cast<std::size_t>(b.width * b.height));
    // A space has a glyph and an advance but no ink, so its bitmap is empty.
    EXPECT_EQ(font_->rasterise(font_->glyphIndex(U' '), 40).width, 0);
}

TEST(FontLoading, RefusesMissingAndDamagedFiles) {
    EXPECT_NE(Font::load("/nonexistent/DejaVuSans.ttf").error.find("fonts-dejavu-core"),
              std::string::npos);

    std::ifstream in(Font::defaultPath(), std::ios::binary);
    std::vector<std::uint8_t> whole((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // The cuts below take iterators at 300 bytes and at half the size, which would run past the
    // end if the file had not been read.
    ASSERT_GT(whole.size(), 10000u);
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> damaged = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!'}},
        {"cut in half", std::vector<std::uint8_t>(whole.begin(), whole.begin() + whole.size() / 2)},
        {"only the directory", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 300)},
    };
    for (const auto& [name, bytes] : damaged) {
        const auto r = Font::fromMemory(bytes, name);
        EXPECT_FALSE(r.font) << name;
        EXPECT_FALSE(r.error.empty()) << name;
    }
    // The same bytes uncut must load, which ties the refusals above to the damage.
    EXPECT_TRUE(Font::fromMemory(whole, "whole").font);
}

}  // namespace
}  // namespace tf::render
