#pragma once
// The look of the career's screens: a 1910s navy, dark panels with brass edges and cream text.
#include <string>

#include "engine/object_ref.hpp"
#include "engine/ui.hpp"

namespace tf::content::career_ui {

// The anchor and pivot at the middle of a parent or a node.
inline constexpr Vec2 kCentre{0.5, 0.5};

inline const Colour kNavy = Colour::rgba8(16, 26, 44, 240);
inline const Colour kNavyLight = Colour::rgba8(30, 46, 72, 255);
inline const Colour kBrass = Colour::rgba8(181, 146, 72, 255);
inline const Colour kBrassDark = Colour::rgba8(112, 86, 38, 255);
inline const Colour kCream = Colour::rgba8(240, 230, 204, 255);
inline const Colour kShade = Colour::rgba8(0, 0, 0, 150);

// A panel with a brass edge `edge` units wide; children go into the returned inner node.
UiNode& brassPanel(UiNode& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                   double edge = 3);
// A cream label filling its parent with a margin.
UiNode& label(UiNode& parent, const std::string& name, const std::string& text, double fontSize,
              TextAlign align = TextAlign::MiddleCenter, double margin = 8);
// A button bound to `operation` of the script `className` on `controller`, with a label node
// named `labelName` (empty: no label).
UiNode& button(UiNode& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
               ObjectRef controller, const std::string& className, const std::string& operation,
               const std::string& labelName = {}, double fontSize = 26);

// The career's screens give the position of a node's middle from its anchor, whatever the
// anchor: these move the pivot there (a node, or the brass frame around a panel's inner node).
inline UiNode& centred(UiNode& node) {
    node.pivot = {0.5, 0.5};
    return node;
}
inline UiNode& centredPanel(UiNode& inner) {
    if (inner.parent()) centred(*inner.parent());
    return inner;
}

}  // namespace tf::content::career_ui
