/*
 * Makes the three pieces the career screens are put together from: a brass-edged panel, a label
 * and a button. Each hangs new nodes on the given parent, and inner nodes are named after the
 * outer one, so callers can find them by path.
 */
#include "content/career/ui_kit.hpp"

namespace tf::content::career_ui {

// The edge is no drawing of its own but the frame showing round the inner node. The frame stays
// reachable as the result's parent().
UiNode& brassPanel(UiNode& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                   double edge) {
    UiNode& frame = parent.addChild(name);
    frame.place(anchor, position, size);
    frame.setImage(kBrass);
    UiNode& inner = frame.addChild(name + "Inner");
    inner.stretch(edge, edge, edge, edge);
    inner.setImage(kNavy);
    return inner;
}

UiNode& label(UiNode& parent, const std::string& name, const std::string& text, double fontSize,
              TextAlign align, double margin) {
    UiNode& n = parent.addChild(name);
    n.stretch(margin, margin, margin, margin);
    n.setText(text, fontSize, kCream, align);
    return n;
}

UiNode& button(UiNode& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
               ObjectRef controller, const std::string& className, const std::string& operation,
               const std::string& labelName, double fontSize) {
    UiNode& b = parent.addChild(name);
    b.place(anchor, position, size);
    b.setImage(kBrass);
    UiButton& control = b.setButton(OperationBinding{controller, className, operation, {}});
    // Under the mouse the brass brightens and the face lightens; held down, both darken.
    control.hoverTint = {1.35f, 1.3f, 1.2f, 1};
    control.pressedTint = {0.62f, 0.62f, 0.62f, 1};
    UiNode& face = b.addChild(name + "Face");
    face.stretch(2, 2, 2, 2);
    face.setImage(kNavyLight);
    // The label starts empty; callers reach it as name/nameFace/labelName to write it.
    if (!labelName.empty()) label(face, labelName, "", fontSize, TextAlign::MiddleCenter, 6);
    return b;
}

}  // namespace tf::content::career_ui
