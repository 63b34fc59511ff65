/*
 * Breaks text into lines, measures them and gives each glyph a pen position in the box. layoutText
 * is the way in: it lays the text out at the requested size and, if that does not fit and
 * shrinking is allowed, searches smaller sizes by repeating the whole layout. Lines are index
 * ranges into the caller's code points, and nothing is kept between calls.
 */
#include "engine/render/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace tf::render {

namespace {

struct Line {
    std::size_t begin, end;  // code point indices, end exclusive, trailing spaces removed
    double width;
};

// The no-break space (U+00A0) is not a break opportunity.
bool isSpace(char32_t c) {
    return c == ' ' || c == '\t';
}

// Adds up advances and kerning just as the placing loop in layoutAt does. The two must stay in
// step, or centred and right-aligned lines would drift from their measured width. No kerning
// applies before the first glyph.
double measure(const Font& font, std::u32string_view t, std::size_t begin, std::size_t end,
               double px) {
    double w = 0;
    int prev = -1;
    for (std::size_t i = begin; i < end; ++i) {
        const int g = font.glyphIndex(t[i]);
        if (prev >= 0) w += font.kerning(prev, g, px);
        w += font.advance(g, px);
        prev = g;
    }
    return w;
}

std::size_t trimEnd(std::u32string_view t, std::size_t begin, std::size_t end) {
    while (end > begin && isSpace(t[end - 1])) --end;
    return end;
}

// Greedy breaking at spaces; a word wider than the box is split between letters.
std::vector<Line> breakLines(const Font& font, std::u32string_view t, double px, bool wrap,
                             double width, bool& splitWord) {
    std::vector<Line> lines;
    splitWord = false;
    std::size_t paragraph = 0;
    // The comparison includes the end of the text so that a final newline still yields an empty
    // last line: "a\n" gives two lines.
    while (paragraph <= t.size()) {
        std::size_t paragraphEnd = t.find(U'\n', paragraph);
        if (paragraphEnd == std::u32string_view::npos) paragraphEnd = t.size();
        std::size_t lineBegin = paragraph;
        if (!wrap || width <= 0) {
            const std::size_t e = trimEnd(t, lineBegin, paragraphEnd);
            lines.push_back({lineBegin, e, measure(font, t, lineBegin, e, px)});
        } else {
            while (true) {
                std::size_t lastSpace = std::u32string_view::npos;
                std::size_t i = lineBegin;
                std::size_t breakAt = paragraphEnd;
                double w = 0;
                int prev = -1;
                for (; i < paragraphEnd; ++i) {
                    const int g = font.glyphIndex(t[i]);
                    const double step =
                        (prev >= 0 ? font.kerning(prev, g, px) : 0) + font.advance(g, px);
                    // Only a visible character can overflow, so spaces may hang past the edge and
                    // are trimmed later. Requiring i > lineBegin puts at least one character on
                    // each line, so the loop advances even in a box narrower than a letter.
                    if (!isSpace(t[i]) && i > lineBegin && w + step > width + 1e-6) {
                        // With advances of 10, no kerning and a width of 35, "ab cd" overflows at
                        // c and breaks at the space, index 2. A space that opens the line does not
                        // count, since breaking there would leave an empty line.
                        if (lastSpace != std::u32string_view::npos && lastSpace > lineBegin) {
                            breakAt = lastSpace;
                        } else {
                            breakAt = i;
                            splitWord = true;
                        }
                        break;
                    }
                    if (isSpace(t[i])) lastSpace = i;
                    w += step;
                    prev = g;
                }
                if (i >= paragraphEnd) breakAt = paragraphEnd;
                const std::size_t e = trimEnd(t, lineBegin, breakAt);
                lines.push_back({lineBegin, e, measure(font, t, lineBegin, e, px)});
                if (breakAt >= paragraphEnd) break;
                // Spaces at the break belong to neither line, so the next one starts at a visible
                // character.
                lineBegin = breakAt;
                while (lineBegin < paragraphEnd && isSpace(t[lineBegin])) ++lineBegin;
                if (lineBegin >= paragraphEnd) break;
            }
        }
        if (paragraphEnd >= t.size()) break;
        paragraph = paragraphEnd + 1;
    }
    return lines;
}

// Lays out at one fixed size, placing every glyph even when the block overflows; layoutText reads
// fits to decide whether to try another size.
TextLayout layoutAt(const Font& font, std::u32string_view t, int px, const TextStyle& style,
                    double boxW, double boxH) {
    TextLayout out;
    out.pixelSize = px;
    bool splitWord = false;
    const std::vector<Line> lines = breakLines(font, t, px, style.wrap, boxW, splitWord);
    const VerticalMetrics vm = font.verticalMetrics(px);
    out.lineCount = static_cast<int>(lines.size());
    for (const Line& l : lines) out.width = std::max(out.width, l.width);
    // Ascent 12, descent -4 and line height 18 give three lines a height of 16 + 36 = 52.
    out.height =
        lines.empty() ? 0 : (vm.ascent - vm.descent) + (lines.size() - 1) * vm.lineHeight();
    // Allows half a pixel of rounding. A split word counts as not fitting, so shrinking goes on
    // until words stay whole.
    out.fits = out.width <= boxW + 0.5 && out.height <= boxH + 0.5 && !splitWord;

    // Relies on TextAlign being numbered row by row in threes: 5 gives column 2 and row 1, the
    // middle right.
    const int a = static_cast<int>(style.align);
    const int column = a % 3;  // left, centre, right
    const int row = a / 3;     // upper, middle, lower
    // Top edge of the block, with y up. A block 40 high in a box of 100 gets 100, 70 or 40 for
    // upper, middle or lower.
    double top = boxH;
    if (row == 1) top = (boxH + out.height) / 2;
    if (row == 2) top = out.height;

    double baseline = top - vm.ascent;
    for (const Line& l : lines) {
        double x = 0;
        if (column == 1) x = (boxW - l.width) / 2;
        if (column == 2) x = boxW - l.width;
        int prev = -1;
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const int g = font.glyphIndex(t[i]);
            if (prev >= 0) x += font.kerning(prev, g, px);
            out.glyphs.push_back({t[i], g, x, baseline});
            x += font.advance(g, px);
            prev = g;
        }
        baseline -= vm.lineHeight();
    }
    return out;
}

}  // namespace

// The size is rounded to a whole pixel and is at least 1. Empty text gives no lines or glyphs and
// counts as fitting.
TextLayout layoutText(const Font& font, std::u32string_view text, const TextStyle& style,
                      double boxWidth, double boxHeight) {
    const int px = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
    if (text.empty()) {
        TextLayout empty;
        empty.pixelSize = px;
        return empty;
    }
    TextLayout full = layoutAt(font, text, px, style, boxWidth, boxHeight);
    if (full.fits || !style.shrinkToFit) return full;
    // Capped at px, so a minimum above the requested size never enlarges the text.
    const int lowest = std::min(px, std::max(1, style.minimumPixelSize));
    // Fitting is monotonic in the size (up to wrapping quirks): find the largest that fits.
    int lo = lowest, hi = px - 1;
    int best = -1;
    // From 16 with a minimum of 6, where 12 is the largest fit, it tries 10, 13, 11 and 12.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (layoutAt(font, text, mid, style, boxWidth, boxHeight).fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // If no size fitted, the text is laid out at the lowest one and the result has fits false.
    return layoutAt(font, text, best > 0 ? best : lowest, style, boxWidth, boxHeight);
}

}  // namespace tf::render
