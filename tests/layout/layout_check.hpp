#pragma once
// Lays out a screen of the interface at many window sizes and reports what a player would see
// wrong: a control or text outside the window, two that overlap, a text that does not fit its
// box. A screen's test builds its world, puts it in each state worth seeing, and calls
// `checkScreen` for every window size of `windowSizes()`:
//
//     for (const layout::WindowSize& size : layout::windowSizes()) {
//         layout::Check check;
//         check.font = layout::font();
//         layout::checkScreen(world.ui(), size, *world.ui().find("menuPanel"),
//                             "menu, English", check, faults);
//     }
//     EXPECT_TRUE(faults.empty()) << layout::report(faults);
//
// What counts: every shown node under the root that carries a button, a slider, a text that
// is not blank, or a drag surface smaller than the window. Two such nodes overlap when neither
// contains the other in the tree and their rectangles share more than `tolerance` canvas units
// both ways (images, panels and full-window surfaces are backgrounds and do not count, but
// for the images named in `readImages`).
// Subtrees named in `skip` are left out (a modal panel over the screen is checked as a
// screen of its own, with the screen below it skipped).
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/font.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/utf8.hpp"
#include "engine/ui.hpp"

namespace tf::test::layout {

struct WindowSize {
    int width, height;
    const char* shape;
};

// From the smallest window the game supports to 2560 x 1440, at 4:3, 16:10 and 16:9.
inline const std::vector<WindowSize>& windowSizes() {
    static const std::vector<WindowSize> sizes = {
        {800, 600, "4:3"},    {1024, 768, "4:3"},    {1600, 1200, "4:3"},   {1280, 800, "16:10"},
        {1440, 900, "16:10"}, {1920, 1200, "16:10"}, {2560, 1600, "16:10"}, {1280, 720, "16:9"},
        {1600, 900, "16:9"},  {1920, 1080, "16:9"},  {2560, 1440, "16:9"}};
    return sizes;
}

// DejaVu Sans, the game's font, loaded once; null when it is missing.
inline const render::Font* font() {
    static const render::Font* f = render::Font::load(render::Font::defaultPath()).font.release();
    return f;
}

struct Check {
    std::vector<std::string> skip{};     // names of subtrees left out
    const render::Font* font = nullptr;  // set: every text must fit its box
    double readableShare = 0.6;          // a text may shrink to this share of its size, no further
    double tolerance = 0.5;              // canvas units two rectangles may share or stick out
    // Images a player reads (a compass, a dial) that count like controls: nothing may cover
    // them, though other pictures are backgrounds.
    std::vector<std::string> readImages{};
};

inline std::string pathOf(const UiNode& n) {
    std::string p = n.name();
    for (const UiNode* a = n.parent(); a && a->parent(); a = a->parent()) p = a->name() + "/" + p;
    return p;
}

inline bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

namespace detail {

struct Item {
    const UiNode* node;
    Rect rect;
};

inline bool contains(const UiNode& ancestor, const UiNode& n) {
    for (const UiNode* a = &n; a; a = a->parent())
        if (a == &ancestor) return true;
    return false;
}

inline void gather(const UiNode& n, const Rect& canvas, const Check& c, std::vector<Item>& out) {
    if (!n.activeSelf()) return;
    if (std::find(c.skip.begin(), c.skip.end(), n.name()) != c.skip.end()) return;
    const Rect r = n.rect();
    const bool fullWindow = r.w >= canvas.w - c.tolerance && r.h >= canvas.h - c.tolerance;
    const bool readImage = n.image && std::find(c.readImages.begin(), c.readImages.end(),
                                                n.name()) != c.readImages.end();
    const bool counts = n.button || n.slider || (n.text && !blank(n.text->text)) ||
                        (n.drag && !fullWindow) || readImage;
    if (counts) out.push_back({&n, r});
    for (const auto& child : n.children()) gather(*child, canvas, c, out);
}

}  // namespace detail

// Checks the shown tree under `root` with the window at `size`; appends one line a fault.
inline void checkScreen(Ui& ui, const WindowSize& size, const UiNode& root, const std::string& when,
                        const Check& c, std::vector<std::string>& faults) {
    ui.setScreenSize({double(size.width), double(size.height)});
    if (!root.activeInHierarchy()) {
        faults.push_back(when + ": " + pathOf(root) + " is not shown");
        return;
    }
    const Vec2 cs = ui.canvasSize();
    const Rect canvas{0, 0, cs.x, cs.y};
    std::vector<detail::Item> items;
    detail::gather(root, canvas, c, items);
    std::ostringstream at;
    at << when << " at " << size.width << "x" << size.height << " (" << size.shape << "): ";
    auto box = [](const Rect& r) {
        std::ostringstream s;
        s << "[" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.w) << "x"
          << std::lround(r.h) << "]";
        return s.str();
    };
    const double t = c.tolerance;
    for (const detail::Item& i : items) {
        const Rect& r = i.rect;
        if (r.x < -t || r.y < -t || r.x + r.w > canvas.w + t || r.y + r.h > canvas.h + t)
            faults.push_back(at.str() + pathOf(*i.node) + " " + box(r) + " is outside the " +
                             box(canvas) + " window");
    }
    for (size_t a = 0; a < items.size(); ++a) {
        for (size_t b = a + 1; b < items.size(); ++b) {
            const detail::Item& p = items[a];
            const detail::Item& q = items[b];
            if (detail::contains(*p.node, *q.node) || detail::contains(*q.node, *p.node)) continue;
            const double w =
                std::min(p.rect.x + p.rect.w, q.rect.x + q.rect.w) - std::max(p.rect.x, q.rect.x);
            const double h =
                std::min(p.rect.y + p.rect.h, q.rect.y + q.rect.h) - std::max(p.rect.y, q.rect.y);
            if (w > t && h > t)
                faults.push_back(at.str() + pathOf(*p.node) + " " + box(p.rect) + " overlaps " +
                                 pathOf(*q.node) + " " + box(q.rect));
        }
    }
    if (!c.font) return;
    for (const detail::Item& i : items) {
        if (!i.node->text || blank(i.node->text->text)) continue;
        const UiText& txt = *i.node->text;
        render::TextStyle style;
        style.pixelSize = txt.fontSize;
        style.align = txt.align;
        style.wrap = txt.wrap;
        style.shrinkToFit = txt.shrinkToFit;
        const render::TextLayout l =
            render::layoutText(*c.font, render::decodeUtf8(txt.text), style, i.rect.w, i.rect.h);
        if (!l.fits || l.pixelSize < std::floor(c.readableShare * txt.fontSize)) {
            std::ostringstream s;
            s << at.str() << pathOf(*i.node) << " \"" << txt.text << "\" in " << box(i.rect)
              << " at " << txt.fontSize << " needs " << l.pixelSize
              << (l.fits ? "" : " and still overflows");
            faults.push_back(s.str());
        }
    }
}

// The faults, one line each; a fault seen in many states or window sizes is written once,
// with the first place it was seen and how often.
inline std::string report(const std::vector<std::string>& faults, size_t most = 60) {
    std::vector<std::pair<std::string, std::pair<std::string, int>>> seen;  // what, (where, n)
    for (const std::string& f : faults) {
        const size_t cut = f.find("): ");
        const std::string what = cut == std::string::npos ? f : f.substr(cut + 3);
        const std::string where = cut == std::string::npos ? "" : f.substr(0, cut + 1);
        auto it =
            std::find_if(seen.begin(), seen.end(), [&](const auto& e) { return e.first == what; });
        if (it == seen.end())
            seen.push_back({what, {where, 1}});
        else
            ++it->second.second;
    }
    std::string all;
    for (size_t i = 0; i < seen.size() && i < most; ++i) {
        all += seen[i].second.first + ": " + seen[i].first;
        if (seen[i].second.second > 1)
            all += " (and " + std::to_string(seen[i].second.second - 1) + " more times)";
        all += "\n";
    }
    if (seen.size() > most) all += "... and " + std::to_string(seen.size() - most) + " more\n";
    return all;
}

}  // namespace tf::test::layout
