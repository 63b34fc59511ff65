/*
 * Walks the canvas tree depth first and turns images, sliders, text and the focus ring into quads
 * for the shared batch. The transform and the tint are passed down the recursion, so a child
 * inherits its parents' turn, stretch and button colour, and lies over them because it is drawn
 * later. Nodes that come before a full-window cover are walked but not drawn. Immediate labels
 * take a separate path in screen pixels, without the canvas scale.
 */
#include "engine/render/ui_pass.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tf::render {

// Multiplies channel by channel, alpha included, so white leaves the other colour unchanged and
// tints can be stacked in any order.
Colour tinted(const Colour& a, const Colour& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

namespace {

// A node's own turn and stretch about its pivot, in canvas units.
Affine2 nodeTransform(const UiNode& node, const Rect& r) {
    // Most of the work is skipped for a plain node: the default transform stands in for the
    // product below.
    if (node.rotation == 0 && node.scale.x == 1 && node.scale.y == 1) return {};
    // The pivot is a fraction of the rectangle, 0.5 being its middle. Read from the right, the
    // product moves the pivot to the origin, stretches, turns and moves it back, so the pivot
    // itself stays put.
    const double px = r.x + node.pivot.x * r.w, py = r.y + node.pivot.y * r.h;
    return Affine2::translation(px, py) * Affine2::rotation(node.rotation) *
           Affine2::scaling(node.scale.x, node.scale.y) * Affine2::translation(-px, -py);
}

}  // namespace

// Transforms all four corners rather than the rectangle, so a turned node keeps its shape. The
// corners go round in the same order as the texture coordinates.
void UiPass::solid(const Rect& r, const Affine2& m, const Colour& c) {
    batch_.setSolid();
    const Point2 corners[4] = {m.apply(r.x, r.y), m.apply(r.x + r.w, r.y),
                               m.apply(r.x + r.w, r.y + r.h), m.apply(r.x, r.y + r.h)};
    const Point2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    batch_.quad(corners, uvs, c);
}

void UiPass::drawTree(const Ui& ui) {
    const UiNode& root = ui.root();
    const double s = ui.scaleFactor();
    // What lies under a full-window opaque panel would only be painted over.
    cover_ = ui.screenCover();
    // Without a cover, drawing starts at once. Both fields are set again on every call because the
    // walk changes drawing_ and the tree may have changed since.
    drawing_ = cover_ == nullptr;
    hovered_ = ui.hovered();
    drawNode(root, root.rect(), Affine2::scaling(s, s), s, Colour{1, 1, 1, 1});
    // Drawn after the whole tree, so no node can paint over the ring.
    if (const UiNode* focus = ui.focused()) drawFocusRing(focus->rect(), Affine2::scaling(s, s));
}

void UiPass::drawFocusRing(const Rect& r, const Affine2& m) {
    // A bright brass band in a dark edge, a little outside the control: seen on the dark
    // panels, on the cream dials and over the sea alike.
    const auto frame = [&](double gap, double width, const Colour& c) {
        const Rect o{r.x - gap - width, r.y - gap - width, r.w + 2 * (gap + width),
                     r.h + 2 * (gap + width)};
        // The top and bottom strips take the full width and the side strips stop short of them.
        // Overlapping corners would lay a translucent colour down twice.
        solid({o.x, o.y, o.w, width}, m, c);
        solid({o.x, o.y + o.h - width, o.w, width}, m, c);
        solid({o.x, o.y + width, width, o.h - 2 * width}, m, c);
        solid({o.x + o.w - width, o.y + width, width, o.h - 2 * width}, m, c);
    };
    frame(2, 5, Colour{0.05f, 0.05f, 0.08f, 0.9f});
    frame(3, 3, Colour{1.0f, 0.82f, 0.25f, 1});
}

void UiPass::drawNode(const UiNode& node, const Rect& r, const Affine2& parent, double scale,
                      const Colour& inherited) {
    // An inactive node hides its whole subtree, whatever the children's own state.
    if (!node.activeSelf()) return;
    // Set before the test below so that the cover itself is drawn. It stays true for the rest of
    // the walk, so later siblings are drawn too.
    if (&node == cover_) drawing_ = true;
    const Affine2 m = parent * nodeTransform(node, r);
    // The children are still visited, since the cover may be among them, and they get the
    // accumulated transform so that it lands in the right place.
    if (!drawing_) {
        for (const auto& child : node.children())
            drawNode(*child, child->rect(), m, scale, inherited);
        return;
    }

    // A button's state tints everything drawn on it: its frame, its face and its label.
    Colour tint = inherited;
    if (node.button) {
        // One state wins: disabled comes before pressed, and pressed before hovered. The result
        // goes to the children as well, so nested tints multiply.
        if (!node.button->interactable) {
            tint = tinted(tint, node.button->disabledTint);
        } else if (node.button->pressed) {
            tint = tinted(tint, node.button->pressedTint);
        } else if (&node == hovered_) {
            tint = tinted(tint, node.button->hoverTint);
        }
    }
    if (node.image) drawImage(*node.image, r, m, tint);
    if (node.slider) {
        drawSlider(*node.slider, r, m,
                   node.slider->interactable ? tint : tinted(tint, {0.55f, 0.55f, 0.55f, 0.6f}));
    }
    if (node.text) drawText(*node.text, r, m, scale, tint);

    // The children come after the node's own image, slider and text, and therefore lie on top of
    // them.
    for (const auto& child : node.children()) drawNode(*child, child->rect(), m, scale, tint);
}

void UiPass::drawImage(const UiImage& image, const Rect& r, const Affine2& m, const Colour& tint) {
    const Colour c = tinted(image.colour, tint);
    // Leaving here on an empty rectangle also keeps the aspect divisions below away from a zero
    // height.
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    Rect area = r;
    const auto& sprite = image.sprite;
    float u0 = 0, v0 = 0, uSpan = 1, vSpan = 1;
    if (image.cropToFill && sprite && sprite->width > 0 && sprite->height > 0 && area.w > 0 &&
        area.h > 0) {
        // The middle of the picture at its own aspect; what sticks out is cut off.
        const double aspect = static_cast<double>(sprite->width) / sprite->height;
        // A 200 x 100 picture in a square area has aspect 2 against 1, so uSpan is 0.5 and u0 is
        // 0.25: the middle half of its width is shown at full height.
        if (area.w / area.h > aspect) {
            vSpan = static_cast<float>(aspect / (area.w / area.h));
            v0 = (1 - vSpan) / 2;
        } else {
            uSpan = static_cast<float>((area.w / area.h) / aspect);
            u0 = (1 - uSpan) / 2;
        }
    } else if (image.preserveAspect && sprite && sprite->width > 0 && sprite->height > 0) {
        const double aspect = static_cast<double>(sprite->width) / sprite->height;
        // Here the area shrinks instead of the texture range. The same picture in a 100 x 100 area
        // becomes 100 x 50, moved by 25 to stay centred.
        if (area.w / area.h > aspect) {
            const double w = area.h * aspect;
            area.x += (area.w - w) / 2;
            area.w = w;
        } else {
            const double h = area.w / aspect;
            area.y += (area.h - h) / 2;
            area.h = h;
        }
    }
    const double fill = std::clamp(image.fillAmount, 0.0, 1.0);
    if (fill <= 0) return;
    float u1 = u0 + uSpan, v1 = v0 + vSpan;
    // A full radial image falls through to the plain quad below, which needs no wedges.
    if (fill < 1 && image.fillRadial) {
        drawSector(image, area, m, c, {u0, v0, uSpan, vSpan}, fill);
        return;
    }
    if (fill < 1) {
        // The area and its texture range are cut by the same share, so the picture is revealed and
        // not squeezed. With u0 = 0.25, uSpan = 0.5 and a fill of 0.25, u1 is 0.375.
        if (image.fillHorizontal) {
            area.w *= fill;
            u1 = u0 + uSpan * static_cast<float>(fill);
        } else {
            area.h *= fill;
            v1 = v0 + vSpan * static_cast<float>(fill);
        }
    }
    if (sprite && sprite->width > 0 && sprite->height > 0) {
        batch_.setTexture(textures_.get(sprite), false);
    } else {
        batch_.setSolid();
    }
    const Point2 corners[4] = {m.apply(area.x, area.y), m.apply(area.x + area.w, area.y),
                               m.apply(area.x + area.w, area.y + area.h),
                               m.apply(area.x, area.y + area.h)};
    const Point2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    batch_.quad(corners, uvs, c);
}

void UiPass::drawSector(const UiImage& image, const Rect& area, const Affine2& m, const Colour& c,
                        const Rect& uv, double fill) {
    const auto& sprite = image.sprite;
    if (sprite && sprite->width > 0 && sprite->height > 0) {
        batch_.setTexture(textures_.get(sprite), false);
    } else {
        batch_.setSolid();
    }
    // Wedges from the middle to the rectangle's edge, clockwise from twelve o'clock; the
    // picture is mapped as it lies, so the sector cuts it and does not squeeze it.
    const double cx = area.x + area.w / 2, cy = area.y + area.h / 2;
    const double hw = area.w / 2, hh = area.h / 2;
    // Finds where a ray from the middle leaves the rectangle. Turn 0 points along +y and 0.25
    // along +x. The nearer of the two side crossings wins, and a direction almost parallel to a
    // side skips that division.
    const auto edge = [&](double turn) {
        const double a = turn * 2 * std::numbers::pi;
        const double dx = std::sin(a), dy = std::cos(a);
        double t = 1e30;
        if (std::abs(dx) > 1e-12) t = std::min(t, hw / std::abs(dx));
        if (std::abs(dy) > 1e-12) t = std::min(t, hh / std::abs(dy));
        return Vec2(cx + dx * t, cy + dy * t);
    };
    const auto uvOf = [&](const Vec2& p) {
        return Point2{static_cast<float>(uv.x + uv.w * (p.x - area.x) / area.w),
                      static_cast<float>(uv.y + uv.h * (p.y - area.y) / area.h)};
    };
    constexpr int kWedges = 72;
    // A wedge spans at most 5 degrees. A fill of 0.3 gives 21.6, rounded up to 22 wedges that
    // share the sector evenly, so the last one ends exactly at the fill.
    const int wedges = std::max(1, static_cast<int>(std::ceil(fill * kWedges)));
    const Vec2 centre(cx, cy);
    for (int i = 0; i < wedges; ++i) {
        const Vec2 a = edge(fill * i / wedges), b = edge(fill * (i + 1) / wedges);
        // The batch takes quads, so a wedge repeats its last corner and the second triangle has no
        // area.
        const Point2 corners[4] = {m.apply(centre.x, centre.y), m.apply(a.x, a.y),
                                   m.apply(b.x, b.y), m.apply(b.x, b.y)};
        const Point2 uvs[4] = {uvOf(centre), uvOf(a), uvOf(b), uvOf(b)};
        batch_.quad(corners, uvs, c);
    }
}

void UiPass::drawSlider(const UiSlider& s, const Rect& r, const Affine2& m, const Colour& tint) {
    const double range = s.max - s.min;
    // A slider whose ends are equal would divide by zero, so its handle rests at the start. Values
    // outside the range stop at the ends.
    const double t = range != 0 ? std::clamp((s.value - s.min) / range, 0.0, 1.0) : 0.0;
    // A dark track, a brass fill up to the value and a cream handle on it.
    const Colour track = tinted({0.05f, 0.07f, 0.12f, 0.85f}, tint);
    const Colour brass = tinted({0.71f, 0.57f, 0.31f, 1}, tint);
    const Colour cream = tinted({0.93f, 0.89f, 0.78f, 1}, tint);
    if (!s.vertical) {
        const double thick = r.h * 0.3, y = r.y + (r.h - thick) / 2;
        solid({r.x, y, r.w, thick}, m, track);
        solid({r.x, y, r.w * t, thick}, m, brass);
        // The handle is at least half the slider's height and never taller than it. A 200 x 20
        // slider gets max(16, 10) = 16. At either end half of the handle sticks out past the
        // track.
        const double side = std::min(r.h, std::max(r.w * 0.08, r.h * 0.5));
        const double x = std::clamp(r.x + r.w * t - side / 2, r.x - side / 2, r.x + r.w - side / 2);
        solid({x, r.y + (r.h - side) / 2, side, side}, m, cream);
    } else {
        const double thick = r.w * 0.3, x = r.x + (r.w - thick) / 2;
        solid({x, r.y, thick, r.h}, m, track);
        solid({x, r.y, thick, r.h * t}, m, brass);
        const double side = std::min(r.w, std::max(r.h * 0.08, r.w * 0.5));
        const double y = std::clamp(r.y + r.h * t - side / 2, r.y - side / 2, r.y + r.h - side / 2);
        solid({r.x + (r.w - side) / 2, y, side, side}, m, cream);
    }
}

void UiPass::drawText(const UiText& t, const Rect& r, const Affine2& m, double scale,
                      const Colour& tint) {
    if (t.text.empty() || t.colour.a <= 0 || r.w <= 0 || r.h <= 0) return;
    // Laid out in screen pixels so the glyphs are rasterised at the size they appear.
    TextStyle style;
    // Only the canvas scale enters the glyph size; a node's own stretch is applied later through
    // the transform.
    style.pixelSize = t.fontSize * scale;
    style.align = t.align;
    style.wrap = t.wrap;
    style.shrinkToFit = t.shrinkToFit;
    const TextLayout& layout = text_.layout(t.text, style, r.w * scale, r.h * scale);
    // The layout is already in screen pixels and m scales by the canvas factor again, so 1 / scale
    // cancels one of the two. At scale 2, a font size of 20 is laid out at 40 pixels and drawn at
    // 40.
    const Affine2 boxToScreen =
        m * Affine2::translation(r.x, r.y) * Affine2::scaling(1 / scale, 1 / scale);
    text_.draw(batch_, layout, boxToScreen, tinted(t.colour, tint), t.shadow);
}

void UiPass::drawLabels(const ImmediateGui& gui, int height) {
    for (const auto& label : gui.labels()) {
        if (label.text.empty() || label.colour.a <= 0) continue;
        TextStyle style;
        style.pixelSize = std::max(1.0, label.fontSize);
        style.align = label.align;
        const TextLayout& layout = text_.layout(label.text, style, label.rect.w, label.rect.h);
        // Labels count y downwards from the top, the transform upwards from the bottom. With
        // height 720, y = 10 and a label 30 tall, the bottom is at 680.
        const double bottom = height - label.rect.y - label.rect.h;
        text_.draw(batch_, layout, Affine2::translation(label.rect.x, bottom), label.colour);
    }
}

}  // namespace tf::render
