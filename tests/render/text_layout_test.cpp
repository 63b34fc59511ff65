/*
 * Lays text out in boxes with a real font and checks the placed glyphs: position for each
 * alignment, line breaks, the reported width, height and fit, and the size chosen when shrinking.
 * The tests share one font, loaded before the first and deleted after the last. Most call
 * layoutText with a style and a box, then compare its result with the font's own metrics or with
 * lines rebuilt from the glyphs. Coordinates start at the box's lower left corner, with y going
 * up.
 */
#include "engine/render/text_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/render/utf8.hpp"

namespace tf::render {
namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    // The loaded font is released from its owner into a raw static pointer, so TearDownTestSuite
    // has to delete it.
    static void SetUpTestSuite() { font_ = Font::load(Font::defaultPath()).font.release(); }
    static void TearDownTestSuite() { delete font_; }
    // A failed load leaves the pointer null; the fatal assertion here keeps the test body from
    // dereferencing it.
    void SetUp() override { ASSERT_TRUE(font_); }

    // Each line's text, rebuilt from the placed glyphs (grouped by baseline).
    static std::vector<std::u32string> lines(const TextLayout& l) {
        // Sorted by descending baseline because y goes up, which puts the top line first. A line
        // without glyphs has no entry, so blank lines don't appear in the result.
        std::map<double, std::u32string, std::greater<>> byBaseline;
        for (const auto& g : l.glyphs) byBaseline[g.baseline] += g.codepoint;
        std::vector<std::u32string> out;
        for (auto& [b, s] : byBaseline) out.push_back(s);
        return out;
    }
    // The right edge is measured by pen advance, not by ink, because the layout's width is
    // compared with it. It uses the layout's own pixel size, which shrinking may have changed.
    static double right(const TextLayout& l) {
        double r = 0;
        for (const auto& g : l.glyphs) r = std::max(r, g.x + font_->advance(g.glyph, l.pixelSize));
        return r;
    }
    static Font* font_;
};
Font* TextLayoutTest::font_ = nullptr;

TEST_F(TextLayoutTest, NineAlignmentsPlaceTheBlockInTheBox) {
    const double w = 400, h = 120;
    const auto vm = font_->verticalMetrics(20);
    struct Case {
        TextAlign align;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 upper, 1 middle, 2 lower
    };
    const Case cases[] = {{TextAlign::UpperLeft, 0, 0},    {TextAlign::UpperCenter, 1, 0},
                          {TextAlign::UpperRight, 2, 0},   {TextAlign::MiddleLeft, 0, 1},
                          {TextAlign::MiddleCenter, 1, 1}, {TextAlign::MiddleRight, 2, 1},
                          {TextAlign::LowerLeft, 0, 2},    {TextAlign::LowerCenter, 1, 2},
                          {TextAlign::LowerRight, 2, 2}};
    for (const Case& c : cases) {
        TextStyle style;
        style.pixelSize = 20;
        style.align = c.align;
        // The first letter is Cyrillic and the rest Latin, so one line mixes two scripts; four
        // code points must give four glyphs.
        const TextLayout l = layoutText(*font_, U"Сrew", style, w, h);
        ASSERT_EQ(l.glyphs.size(), 4u);
        const double left = l.glyphs.front().x;
        const double expectedLeft = c.column == 0   ? 0
                                    : c.column == 1 ? (w - l.width) / 2
                                                    : w - l.width;
        EXPECT_NEAR(left, expectedLeft, 1e-6) << static_cast<int>(c.align);
        EXPECT_NEAR(right(l) - left, l.width, 1e-6);
        // The first baseline plus the ascent is the top of the block. In a box 120 high, an upper
        // block has its top at 120, a lower one at its own height, and a middle one halfway
        // between those two.
        const double top = l.glyphs.front().baseline + vm.ascent;
        const double expectedTop = c.row == 0 ? h : c.row == 1 ? (h + l.height) / 2 : l.height;
        EXPECT_NEAR(top, expectedTop, 1e-6) << static_cast<int>(c.align);
        EXPECT_TRUE(l.fits);
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndKeepsEveryWord) {
    TextStyle style;
    style.pixelSize = 18;
    style.wrap = true;
    const std::u32string text =
        U"L\u2019equipaggio \u00E8 pronto: siluri caricati, pi\u00F9 velocit\u00E0";
    const TextLayout l = layoutText(*font_, text, style, 150, 500);
    EXPECT_TRUE(l.fits);
    EXPECT_GT(l.lineCount, 2);
    EXPECT_LE(l.width, 150 + 1e-6);
    std::u32string joined;
    // Joining the lines with single spaces restores the text only if the space at each break has
    // no glyph while spaces inside a line keep theirs. A lost word or a doubled space would show
    // up here.
    for (const auto& line : lines(l)) joined += line + U" ";
    joined.pop_back();
    EXPECT_EQ(joined, text);
    const auto vm = font_->verticalMetrics(18);
    // The descent is negative, so subtracting it adds the part below the baseline. One line takes
    // ascent minus descent, and each further line adds one line height.
    EXPECT_NEAR(l.height, vm.ascent - vm.descent + (l.lineCount - 1) * vm.lineHeight(), 1e-6);
}

TEST_F(TextLayoutTest, NewlinesBreakWithOrWithoutWrapping) {
    for (bool wrap : {false, true}) {
        TextStyle style;
        style.wrap = wrap;
        const TextLayout l = layoutText(*font_, U"Depth\nSpeed\n\nBattery", style, 1000, 1000);
        // The blank line between the two newlines counts towards the four, yet lines() returns
        // three because that line placed no glyphs.
        EXPECT_EQ(l.lineCount, 4) << wrap;
        EXPECT_EQ(lines(l), (std::vector<std::u32string>{U"Depth", U"Speed", U"Battery"}));
    }
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxIsSplitAndDoesNotFit) {
    TextStyle style;
    style.pixelSize = 24;
    style.wrap = true;
    const TextLayout l = layoutText(
        *font_, U"\u041F\u043E\u0433\u0440\u0443\u0436\u0435\u043D\u0438\u0435", style, 60, 1000);
    // The word has ten letters and no space to break at, so it is cut between letters. All ten are
    // still placed, though the layout reports that it doesn't fit.
    EXPECT_GT(l.lineCount, 1);
    EXPECT_FALSE(l.fits);
    EXPECT_EQ(l.glyphs.size(), 10u);
}

TEST_F(TextLayoutTest, ShrinksToTheLargestSizeThatFits) {
    const std::u32string text = U"Tripula\u00E7\u00E3o pronta: submarino \u00E0 superf\u00EDcie";
    const double w = 200, h = 60;
    for (bool wrap : {false, true}) {
        TextStyle style;
        style.pixelSize = 40;
        style.wrap = wrap;
        style.shrinkToFit = true;
        const TextLayout l = layoutText(*font_, text, style, w, h);
        EXPECT_TRUE(l.fits) << wrap;
        EXPECT_LT(l.pixelSize, 40);
        // Half a pixel of tolerance is allowed on the shrunken block's width and height.
        EXPECT_LE(l.width, w + 0.5);
        EXPECT_LE(l.height, h + 0.5);
        TextStyle larger = style;
        // Fitting alone would also hold for a needlessly tiny size. Laying the text out one pixel
        // larger, with shrinking off, must fail, which pins the result to within a pixel of the
        // largest size.
        larger.pixelSize = l.pixelSize + 1;
        larger.shrinkToFit = false;
        EXPECT_FALSE(layoutText(*font_, text, larger, w, h).fits) << "size " << l.pixelSize + 1;
        // With shrinking off the requested 40 is kept and the overflow is only reported through
        // fits.
        style.shrinkToFit = false;
        const TextLayout unshrunk = layoutText(*font_, text, style, w, h);
        EXPECT_EQ(unshrunk.pixelSize, 40);
        EXPECT_FALSE(unshrunk.fits);
    }
}

TEST_F(TextLayoutTest, ShrinkingStopsAtTheSmallestSize) {
    TextStyle style;
    style.pixelSize = 30;
    style.shrinkToFit = true;
    style.minimumPixelSize = 9;
    const TextLayout l =
        layoutText(*font_, U"The ship is destroyed outside the mission area.", style, 20, 5);
    // The text can't fit a 20 by 5 box even at 9, so the size stops at the minimum and fits stays
    // false.
    EXPECT_EQ(l.pixelSize, 9);
    EXPECT_FALSE(l.fits);
}

}  // namespace
}  // namespace tf::render
