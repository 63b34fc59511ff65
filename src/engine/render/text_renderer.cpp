/*
 * Turns laid-out text into textured quads, keeping one GL texture in step with the glyph atlas
 * held in memory. After init, each frame starts with beginFrame; then layout finds or makes a
 * cached layout and draw adds its quads to the batch. Drawing runs in two passes: the first
 * requests every glyph from the atlas so that new ones can be uploaded, the second emits the
 * quads. Cached layouts are dropped only in beginFrame, so a reference returned by layout holds
 * until then.
 */
#include "engine/render/text_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/render/utf8.hpp"

namespace tf::render {

// A font that does not load ends this before any texture is created, with the loader's message
// passed on in error.
bool TextRenderer::init(const std::filesystem::path& fontFile, std::string& error) {
    auto loaded = Font::load(fontFile);
    if (!loaded.font) {
        error = loaded.error;
        return false;
    }
    font_ = std::move(loaded.font);
    texture_ = makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows reach the texture as glyphs land in them; the empty page needs no upload.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.pageSize(), atlas_.pageSize(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Records the current atlas state as already uploaded, so that later uploads can send just the
    // changed rows.
    uploadedGeneration_ = atlas_.generation();
    atlas_.markUploaded();
    return true;
}

// The atlas is emptied here and not in the middle of a frame, because quads already batched hold
// texture coordinates into it.
void TextRenderer::beginFrame() {
    ++frame_;
    drawn_.clear();
    if (atlas_.full()) atlas_.clear();
    // Sweeping on every 60th frame keeps the cost low. A layout therefore goes 121 to 180 frames
    // after its last use.
    if (frame_ % 60 == 0) {
        for (auto it = layouts_.begin(); it != layouts_.end();) {
            if (frame_ - it->second.lastUsed > 120) {
                it = layouts_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

const TextLayout& TextRenderer::layout(std::string_view utf8, const TextStyle& style,
                                       double boxWidth, double boxHeight) {
    std::string key;
    key.reserve(utf8.size() + 48);
    char head[96];
    // The key holds all that shapes the layout. Box sizes are rounded to a tenth of a pixel, so
    // widths of 100.0 and 100.04 share an entry. The text comes last, so a bar inside it cannot be
    // confused with a separator.
    std::snprintf(head, sizeof head, "%.2f|%d|%d%d%d|%.1f|%.1f|", style.pixelSize,
                  static_cast<int>(style.align), style.wrap, style.shrinkToFit,
                  style.minimumPixelSize, boxWidth, boxHeight);
    key += head;
    key += utf8;
    auto it = layouts_.find(key);
    if (it == layouts_.end()) {
        CachedLayout c{layoutText(*font_, decodeUtf8(utf8), style, boxWidth, boxHeight), 0};
        it = layouts_.emplace(std::move(key), std::move(c)).first;
    }
    // Set on hits and new entries alike, since the sweep in beginFrame judges age by this alone.
    it->second.lastUsed = frame_;
    return it->second.layout;
}

// Sends the whole page when the atlas generation has changed, otherwise only the dirty rows at
// full width. Dirty rows 40 up to 56 mean 16 rows, read from 40 page widths into the pixels.
void TextRenderer::upload() {
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    // Rows are packed bytes; GL's default alignment of 4 would expect padding whenever the page
    // width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (uploadedGeneration_ != atlas_.generation()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas_.pageSize(), atlas_.pageSize(), GL_RED,
                        GL_UNSIGNED_BYTE, atlas_.pixels().data());
        uploadedGeneration_ = atlas_.generation();
    } else if (atlas_.dirtyEnd() > atlas_.dirtyBegin()) {
        const int y = atlas_.dirtyBegin();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, atlas_.pageSize(), atlas_.dirtyEnd() - y, GL_RED,
                        GL_UNSIGNED_BYTE,
                        atlas_.pixels().data() + static_cast<std::size_t>(y) * atlas_.pageSize());
    }
    atlas_.markUploaded();
}

// Serves both the shadow and the text itself. The offsets dx and dy are in box pixels and are
// added before the transform.
void TextRenderer::drawGlyphs(QuadBatch& batch, const TextLayout& layout, const Affine2& m,
                              const Colour& colour, double dx, double dy, bool record) {
    const int px = layout.pixelSize;
    const int atlasPx = std::min(px, GlyphAtlas::kMaxPixelSize);
    // Text above the atlas limit uses glyphs of the largest size, stretched: with a limit of 64,
    // say, a 96 pixel layout gives 1.5.
    const double s = static_cast<double>(px) / atlasPx;
    const double page = atlas_.pageSize();
    // Whole-pixel positions keep small text sharp, but make sense only when the transform neither
    // scales nor turns the box.
    const bool snap = m.axisAligned() && std::abs(m.a - 1) < 1e-9 && std::abs(m.d - 1) < 1e-9;
    // Cancels the fraction in the translation: with tx 10.3 this is -0.3, so a pen at 5 lands on
    // 15 exactly.
    const double ox = snap ? std::round(m.tx) - m.tx : 0;
    const double oy = snap ? std::round(m.ty) - m.ty : 0;
    for (const PlacedGlyph& g : layout.glyphs) {
        const GlyphAtlas::Entry* e = atlas_.get(*font_, g.glyph, atlasPx);
        if (!e || e->empty()) continue;
        const double penX = (snap ? std::round(g.x) : g.x) + ox + dx;
        const double base = (snap ? std::round(g.baseline) : g.baseline) + oy + dy;
        const double x0 = penX + e->left * s, x1 = x0 + e->width * s;
        const double y1 = base + e->top * s, y0 = y1 - e->height * s;
        const Point2 corners[4] = {m.apply(x0, y0), m.apply(x1, y0), m.apply(x1, y1),
                                   m.apply(x0, y1)};
        const float u0 = static_cast<float>(e->x / page),
                    u1 = static_cast<float>((e->x + e->width) / page);
        // Atlas rows run downwards while y runs up, so the quad's lower corners take the larger v.
        const float vTop = static_cast<float>(e->y / page);
        const float vBottom = static_cast<float>((e->y + e->height) / page);
        const Point2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
        batch.quad(corners, uvs, colour);
        // The minimum and maximum over all four corners give an upright box even when the
        // transform rotates the glyph.
        if (record) {
            DrawnGlyph d{g.codepoint,  g.glyph,      corners[0].x,
                         corners[0].y, corners[0].x, corners[0].y};
            for (const Point2& p : corners) {
                d.x0 = std::min(d.x0, p.x), d.y0 = std::min(d.y0, p.y);
                d.x1 = std::max(d.x1, p.x), d.y1 = std::max(d.y1, p.y);
            }
            drawn_.push_back(d);
        }
    }
}

// Empty or fully transparent text returns at once, so its missing glyphs are not reported either.
void TextRenderer::draw(QuadBatch& batch, const TextLayout& layout, const Affine2& boxToScreen,
                        const Colour& colour, bool shadow) {
    if (layout.glyphs.empty() || colour.a <= 0) return;
    // Must be the same cap as in drawGlyphs, or this pass would prepare glyphs of a size the quads
    // do not use.
    const int atlasPx = std::min(layout.pixelSize, GlyphAtlas::kMaxPixelSize);
    for (const PlacedGlyph& g : layout.glyphs) {
        // The insert succeeds only the first time, so each missing code point is reported once.
        if (g.glyph == 0 && missing_.insert(g.codepoint).second) {
            std::fprintf(stderr, "tinfish: the interface font has no glyph for U+%04X\n",
                         static_cast<unsigned>(g.codepoint));
        }
        atlas_.get(*font_, g.glyph, atlasPx);
    }
    // New glyphs reach the texture before any quad of theirs can be drawn.
    if (atlas_.dirtyEnd() > atlas_.dirtyBegin() || uploadedGeneration_ != atlas_.generation()) {
        upload();
    }
    batch.setTexture(texture_.get(), true);
    if (shadow) {
        // One pixel at least, and 2 for 32 pixel text, to the right and down. The shadow goes in
        // first so the text covers it, and is not recorded, which keeps one entry per drawn glyph.
        const double off = std::max(1.0, layout.pixelSize / 16.0);
        drawGlyphs(batch, layout, boxToScreen, {0, 0, 0, colour.a * 0.6f}, off, -off, false);
    }
    drawGlyphs(batch, layout, boxToScreen, colour, 0, 0, recording_);
}

}  // namespace tf::render
