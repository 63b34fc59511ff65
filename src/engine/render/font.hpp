#pragma once
// The interface font (DejaVu Sans) through stb_truetype: glyph lookup, metrics and
// rasterising. Sizes are em sizes in pixels, the way the interface gives font sizes.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tf::render {

// The code points the game's five languages need (English, Russian, Portuguese, French,
// Italian): ASCII, Latin-1, Latin Extended-A, basic Cyrillic and the punctuation the
// translations use (the typographic apostrophe among it).
struct CodepointRange {
    char32_t first, last;
};
extern const std::vector<CodepointRange> kInterfaceCodepoints;

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0;                        // from the pen to the bitmap's left edge
    int top = 0;                         // from the baseline up to the bitmap's top edge
    std::vector<std::uint8_t> coverage;  // rows top to bottom
};

struct VerticalMetrics {
    double ascent = 0, descent = 0, lineGap = 0;  // descent is negative
    double lineHeight() const { return ascent - descent + lineGap; }
};

class Font {
  public:
    struct LoadResult {
        std::unique_ptr<Font> font;
        std::string error;
    };
    static LoadResult load(const std::filesystem::path& file);
    static LoadResult fromMemory(std::vector<std::uint8_t> data, std::string name);
    // Where Debian's fonts-dejavu-core puts DejaVu Sans.
    static std::filesystem::path defaultPath();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    // 0 when the font has no glyph for the code point (it would draw as an empty box).
    int glyphIndex(char32_t codepoint) const;
    bool hasGlyph(char32_t codepoint) const { return glyphIndex(codepoint) != 0; }
    std::vector<char32_t> missingGlyphs(std::u32string_view text) const;

    double scaleFor(double pixelSize) const;
    VerticalMetrics verticalMetrics(double pixelSize) const;
    double advance(int glyph, double pixelSize) const;
    double kerning(int leftGlyph, int rightGlyph, double pixelSize) const;
    GlyphBitmap rasterise(int glyph, int pixelSize) const;

  private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl, std::string name);
    std::unique_ptr<Impl> impl_;
    std::string name_;
    mutable std::unordered_map<char32_t, int> glyphs_;
    mutable std::unordered_map<int, int> advances_;  // font units
    mutable std::unordered_map<std::uint64_t, int> kerns_;
};

}  // namespace tf::render
