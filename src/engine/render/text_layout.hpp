#pragma once
// Places a text's glyphs in a box: nine alignments, word wrapping, and shrinking the size
// until the text fits (the longest translations, Portuguese and Italian, must still fit
// their buttons). Works in pixels with y up from the box's bottom-left corner; no GL.
#include <string_view>
#include <vector>

#include "engine/render/font.hpp"
#include "engine/ui.hpp"

namespace tf::render {

struct TextStyle {
    double pixelSize = 16;
    TextAlign align = TextAlign::UpperLeft;
    bool wrap = false;
    bool shrinkToFit = false;
    int minimumPixelSize = 6;  // shrinking stops here; the text may then overflow
};

struct PlacedGlyph {
    char32_t codepoint;
    int glyph;        // 0: the font has none (drawn as its empty box)
    double x;         // pen position
    double baseline;  // y of the baseline
};

struct TextLayout {
    int pixelSize = 0;  // the size used, after shrinking
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0;
    double width = 0, height = 0;  // extent of the text block
    bool fits = true;              // inside the box, with no word split across lines
};

TextLayout layoutText(const Font& font, std::u32string_view text, const TextStyle& style,
                      double boxWidth, double boxHeight);

}  // namespace tf::render
