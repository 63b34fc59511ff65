#pragma once
// Draws laid-out text from the glyph atlas into the interface batch, and keeps recent
// layouts so unchanged labels are not laid out again every frame.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/affine2.hpp"
#include "engine/render/font.hpp"
#include "engine/render/gl_util.hpp"
#include "engine/render/glyph_atlas.hpp"
#include "engine/render/quad_batch.hpp"
#include "engine/render/text_layout.hpp"

namespace tf::render {

class TextRenderer {
  public:
    // Needs a current GL context. Fails with a message when the font cannot be read.
    bool init(const std::filesystem::path& fontFile, std::string& error);
    const Font& font() const { return *font_; }
    const GlyphAtlas& atlas() const { return atlas_; }

    // Between frames: a full atlas is emptied, old layouts are forgotten.
    void beginFrame();

    const TextLayout& layout(std::string_view utf8, const TextStyle& style, double boxWidth,
                             double boxHeight);
    // `boxToScreen` maps the layout's box pixels (origin bottom-left) to the screen.
    void draw(QuadBatch& batch, const TextLayout& layout, const Affine2& boxToScreen,
              const Colour& colour, bool shadow = false);

    // With recording on, every glyph drawn this frame with its screen box (pixels, origin
    // bottom-left): lets a test look at the pixels where each letter should be.
    struct DrawnGlyph {
        char32_t codepoint;
        int glyph;
        float x0, y0, x1, y1;
    };
    void setRecording(bool on) { recording_ = on; }
    const std::vector<DrawnGlyph>& drawnGlyphs() const { return drawn_; }

    // Code points drawn this run that the font has no glyph for.
    const std::set<char32_t>& missing() const { return missing_; }
    std::size_t cachedLayouts() const { return layouts_.size(); }

  private:
    void upload();
    void drawGlyphs(QuadBatch& batch, const TextLayout& layout, const Affine2& m,
                    const Colour& colour, double dx, double dy, bool record);

    std::unique_ptr<Font> font_;
    GlyphAtlas atlas_;
    GlTexture texture_;
    std::uint64_t uploadedGeneration_ = ~0ull;
    std::set<char32_t> missing_;
    bool recording_ = false;
    std::vector<DrawnGlyph> drawn_;
    struct CachedLayout {
        TextLayout layout;
        long long lastUsed = 0;
    };
    std::unordered_map<std::string, CachedLayout> layouts_;
    long long frame_ = 0;
};

}  // namespace tf::render
