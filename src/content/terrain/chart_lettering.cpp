/*
 * Loads a TrueType font and draws UTF-8 text with it into a CoverageLayer. load must succeed
 * first; until then measure and capHeight return 0 and draw does nothing. measure and draw decode
 * the text in the same way and step by the same advance, kerning and spacing, so a change to one
 * needs the same change in the other or measured text will no longer fit where it is drawn.
 */
#include "content/terrain/chart_lettering.hpp"

#include <stb/stb_truetype.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace tf::content {
namespace {

// Decodes one UTF-8 sequence at `i`, advancing it; malformed bytes come out as '?'.
char32_t nextCodepoint(const std::string& s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i++);
    if (b0 < 0x80) return b0;
    // The lead byte tells how many bytes follow; a stray continuation byte, 0x80 to 0xbf, gives
    // -1.
    int extra = b0 >= 0xf0 ? 3 : b0 >= 0xe0 ? 2 : b0 >= 0xc0 ? 1 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size()) return U'?';
    // Keeps the payload bits of the lead byte. For the bytes C3 A9, extra is 1 and the mask 0x1f,
    // leaving 3; then (3 << 6) | 0x29 gives U+00E9.
    char32_t cp = b0 & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        const unsigned char b = byte(i++);
        if ((b & 0xc0) != 0x80) return U'?';
        cp = (cp << 6) | (b & 0x3f);
    }
    return cp;
}

std::vector<char32_t> decode(const std::string& text) {
    std::vector<char32_t> out;
    // Ends for malformed text too, as each call moves i on by at least one byte.
    for (std::size_t i = 0; i < text.size();) out.push_back(nextCodepoint(text, i));
    return out;
}

}  // namespace

// info points into data, so the two stay together and data must not change after stbtt_InitFont.
// The metrics are in font units and need scaling to become pixels.
struct ChartLettering::Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

ChartLettering::ChartLettering() = default;
ChartLettering::~ChartLettering() = default;

bool ChartLettering::loaded() const {
    return font_ != nullptr;
}

// Returns an empty string on success and the reason otherwise. The old font is dropped first, so
// after a failed load loaded() is false.
std::string ChartLettering::load(const std::string& fontPath) {
    font_.reset();
    std::ifstream in(fontPath, std::ios::binary);
    if (!in) return "cannot open the font " + fontPath + ": " + std::strerror(errno);
    auto font = std::make_unique<Font>();
    font->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (font->data.size() < 12 || stbtt_GetFontOffsetForIndex(font->data.data(), 0) < 0 ||
        !stbtt_InitFont(&font->info, font->data.data(),
                        stbtt_GetFontOffsetForIndex(font->data.data(), 0)))
        return fontPath + " is not a TrueType font";
    stbtt_GetFontVMetrics(&font->info, &font->ascent, &font->descent, &font->lineGap);
    font_ = std::move(font);
    return {};
}

// The height of 'H' above the baseline, or the font's ascent if it has no such outline. With
// ascent 1500, descent -500 and pixelHeight 20 the scale is 0.01, so an H of 1400 units is 14
// pixels high.
double ChartLettering::capHeight(const Style& style) const {
    if (!font_) return 0;
    const float scale =
        stbtt_ScaleForPixelHeight(&font_->info, static_cast<float>(style.pixelHeight));
    int x0, y0, x1, y1;
    if (!stbtt_GetCodepointBox(&font_->info, 'H', &x0, &y0, &x1, &y1)) return font_->ascent * scale;
    return y1 * scale;
}

double ChartLettering::measure(const std::string& text, const Style& style) const {
    if (!font_) return 0;
    const float scale =
        stbtt_ScaleForPixelHeight(&font_->info, static_cast<float>(style.pixelHeight));
    const std::vector<char32_t> cps = decode(text);
    double width = 0;
    for (std::size_t k = 0; k < cps.size(); ++k) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font_->info, static_cast<int>(cps[k]), &advance, &bearing);
        width += advance * scale;
        if (k + 1 < cps.size()) {
            // Kerning is in font units and is scaled, while letterSpacing is added as pixels. Both
            // go only between letters: three advances of 10 with spacing 2 and no kerning make 34.
            width += stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(cps[k]),
                                                   static_cast<int>(cps[k + 1])) *
                         scale +
                     style.letterSpacing;
        }
    }
    return width;
}

void ChartLettering::draw(CoverageLayer& layer, const std::string& text, double x, double baseline,
                          const Style& style) const {
    if (!font_) return;
    const float scale =
        stbtt_ScaleForPixelHeight(&font_->info, static_cast<float>(style.pixelHeight));
    const std::vector<char32_t> cps = decode(text);
    const int baseY = static_cast<int>(std::floor(baseline));
    double pen = x;
    for (std::size_t k = 0; k < cps.size(); ++k) {
        const int cp = static_cast<int>(cps[k]);
        // The fraction of the pen position goes into the rasteriser and the whole part into left,
        // so letters keep their spacing below one pixel. The baseline is rounded down to a whole
        // row.
        const float shift = static_cast<float>(pen - std::floor(pen));
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* bitmap = stbtt_GetCodepointBitmapSubpixel(&font_->info, scale, scale, shift,
                                                                 0, cp, &w, &h, &xoff, &yoff);
        // A space has no bitmap, but the pen still moves on below.
        if (bitmap) {
            const int left = static_cast<int>(std::floor(pen)) + xoff;
            for (int gy = 0; gy < h; ++gy) {
                const int py = baseY + yoff + gy;
                // Slanted letters lean right with height above the baseline.
                const double lean = style.slant * (baseY - py);
                // A lean of 1.4 puts 60% of the coverage one pixel to the right and 40% two
                // pixels. Below the baseline the lean is negative, and floor still keeps frac
                // between 0 and 1: -0.4 gives whole -1 and frac 0.6.
                const int whole = static_cast<int>(std::floor(lean));
                const float frac = static_cast<float>(lean - whole);
                for (int gx = 0; gx < w; ++gx) {
                    const float c = bitmap[gy * w + gx] / 255.0f;
                    if (c <= 0) continue;
                    layer.add(left + gx + whole, py, c * (1 - frac));
                    layer.add(left + gx + whole + 1, py, c * frac);
                }
            }
            stbtt_FreeBitmap(bitmap, nullptr);
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font_->info, cp, &advance, &bearing);
        pen += advance * scale;
        if (k + 1 < cps.size())
            pen += stbtt_GetCodepointKernAdvance(&font_->info, cp, static_cast<int>(cps[k + 1])) *
                       scale +
                   style.letterSpacing;
    }
}

}  // namespace tf::content
