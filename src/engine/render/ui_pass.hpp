#pragma once
// The interface over the scene: the canvas tree (images with tint and fill, text, buttons
// with their pressed and disabled looks, sliders), then the scripts' immediate labels.
#include "engine/render/quad_batch.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui.hpp"

namespace tf::render {

class UiPass {
  public:
    UiPass(QuadBatch& batch, TextRenderer& text, TextureCache& textures)
        : batch_(batch), text_(text), textures_(textures) {}
    void drawTree(const Ui& ui);
    // Labels in pixels from the top-left corner, on a screen `height` pixels tall.
    void drawLabels(const ImmediateGui& gui, int height);

  private:
    void drawNode(const UiNode& node, const Rect& rect, const Affine2& canvasToScreen, double scale,
                  const Colour& tint);
    const UiNode* cover_ = nullptr;  // the topmost full-window opaque panel
    bool drawing_ = true;            // false until the walk reaches it
    const UiNode* hovered_ = nullptr;
    void drawImage(const UiImage& image, const Rect& r, const Affine2& m, const Colour& tint);
    void drawSector(const UiImage& image, const Rect& area, const Affine2& m, const Colour& c,
                    const Rect& uv, double fill);
    void drawSlider(const UiSlider& slider, const Rect& r, const Affine2& m, const Colour& tint);
    void drawText(const UiText& text, const Rect& r, const Affine2& m, double scale,
                  const Colour& tint);
    void solid(const Rect& r, const Affine2& m, const Colour& c);
    void drawFocusRing(const Rect& r, const Affine2& m);

    QuadBatch& batch_;
    TextRenderer& text_;
    TextureCache& textures_;
};

Colour tinted(const Colour& a, const Colour& b);

}  // namespace tf::render
