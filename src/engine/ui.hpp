#pragma once
// The interface: a retained tree of rectangles on a canvas. Canvas units have their origin at
// the bottom-left corner, y up. The canvas has a reference resolution and is scaled to the
// screen (the scale blends matching the width and the height), so layouts keep their
// proportions on any window and text is never stretched.
//
// A node's rectangle follows the usual anchored-rectangle rules: the anchors pick a region of
// the parent's rectangle (0..1 on each axis), `sizeDelta` is added to that region's size,
// `anchoredPosition` moves the pivot from the pivot's place in that region.
//
// Pointer events hit-test in canvas units and go to the topmost shown node that takes
// pointer input (a button, slider, drag surface, or an image marked as a target); later
// children draw above earlier ones and above their parent.
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/object_ref.hpp"

namespace tf {

class Behaviour;
struct Texture;
class World;

// A named operation of a script, as buttons, sliders and key bindings call it. `object` is
// the scene object carrying the script; an empty className means "the first script on the
// object that has this operation".
struct OperationBinding {
    ObjectRef object;
    std::string className;
    std::string operation;
    std::function<void()> function;  // used instead when set (engine-side controls)
    bool empty() const { return operation.empty() && !function; }
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
    bool contains(const Vec2& p) const {
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
    bool operator==(const Rect&) const = default;
};

struct UiImage {
    std::shared_ptr<const Texture> sprite;  // none: a plain rectangle
    Colour colour{1, 1, 1, 1};
    bool raycastTarget = false;
    // Filled images (bars): the part drawn, 0..1, growing from the left or bottom.
    double fillAmount = 1;
    bool fillHorizontal = true;
    // Rings (a reload): the part drawn is the sector clockwise from the top instead.
    bool fillRadial = false;
    bool preserveAspect = false;  // the whole picture, centred, at its own aspect
    bool cropToFill = false;      // fills the rectangle at its own aspect, its overflow cut off
};

struct UiText {
    std::string text;  // UTF-8
    Colour colour{1, 1, 1, 1};
    double fontSize = 24;  // canvas units
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    bool shrinkToFit = true;  // lower the size until the text fits its rectangle
    bool shadow = false;
};

struct UiButton {
    OperationBinding onClick;
    bool interactable = true;
    bool pressed = false;  // held down by the pointer right now
    Colour pressedTint{0.78f, 0.78f, 0.78f, 1};
    Colour hoverTint{1.15f, 1.15f, 1.15f, 1};  // while a mouse pointer rests over it
    Colour disabledTint{0.55f, 0.55f, 0.55f, 0.6f};
};

struct UiSlider {
    double min = 0, max = 1, value = 0;
    bool wholeNumbers = false;
    bool interactable = true;
    bool vertical = false;
    OperationBinding onChange;
    void setValue(double v);  // clamps, rounds if wholeNumbers; does not call onChange
};

struct PointerEvent {
    Vec2 position;       // canvas units
    Vec2 pressPosition;  // where this press began
    Vec2 delta;          // since the previous event of this press
    Vec2 screen;         // window pixels, origin bottom-left
};

struct UiDrag {
    std::function<void(const PointerEvent&)> onPress, onDrag, onRelease;
    OperationBinding press, drag, release;  // named operations, called after the functions
    bool dragging = false;
};

class UiNode {
  public:
    explicit UiNode(std::string name) : name_(std::move(name)) {}
    UiNode(const UiNode&) = delete;
    UiNode& operator=(const UiNode&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on) { active_ = on; }
    // Scripts hold their scene references as possibly-empty pointers; these do nothing on an
    // empty one (the game's rule: a missing object is no error).
    static void show(UiNode* node, bool on) {
        if (node) node->setActive(on);
    }
    static bool shown(const UiNode* node) { return node && node->activeInHierarchy(); }
    static void write(UiNode* node, std::string_view text);

    UiNode* parent() const { return parent_; }
    const std::vector<std::unique_ptr<UiNode>>& children() const { return children_; }
    UiNode& addChild(std::string name);
    // A child by name or a path below this node; hidden ones too.
    UiNode* find(std::string_view path) const;
    void moveToFront();  // last among its siblings: drawn above them

    // Layout.
    Vec2 anchorMin{0.5, 0.5}, anchorMax{0.5, 0.5}, pivot{0.5, 0.5};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    double rotation = 0;  // degrees about the screen normal, counter-clockwise (needles, dials)
    Vec2 scale{1, 1};
    // Shortcut: anchors and pivot at one point, then position and size.
    UiNode& place(Vec2 anchor, Vec2 position, Vec2 size, std::optional<Vec2> pivot = {});
    // Stretch over the parent with the given margins (left, bottom, right, top).
    UiNode& stretch(double left = 0, double bottom = 0, double right = 0, double top = 0);
    // The node's rectangle in canvas units (rotation and scale not applied).
    Rect rect() const;
    Vec2 size() const { return {rect().w, rect().h}; }
    // Position of the pivot relative to the parent's pivot, canvas units (like a local
    // position); setting it moves anchoredPosition.
    Vec2 localPosition() const;
    void setLocalPosition(const Vec2& p);

    // Content. A node may carry any of these; `text` draws above `image`.
    std::optional<UiImage> image;
    std::optional<UiText> text;
    std::optional<UiButton> button;
    std::optional<UiSlider> slider;
    std::optional<UiDrag> drag;

    UiImage& setImage(Colour colour, std::shared_ptr<const Texture> sprite = nullptr);
    UiText& setText(std::string text, double fontSize = 24, Colour colour = {1, 1, 1, 1},
                    TextAlign align = TextAlign::MiddleCenter);
    UiButton& setButton(OperationBinding onClick);

    bool takesPointer() const;

  private:
    friend class Ui;
    std::string name_;
    bool active_ = true;
    UiNode* parent_ = nullptr;
    std::vector<std::unique_ptr<UiNode>> children_;
    const class Ui* ui_ = nullptr;
};

class Ui {
  public:
    explicit Ui(World* world = nullptr);
    ~Ui();

    void setReferenceResolution(Vec2 size) { reference_ = size; }
    Vec2 referenceResolution() const { return reference_; }
    // 0 matches the width, 1 the height; between blends them logarithmically.
    void setMatch(double m) { match_ = m; }
    double match() const { return match_; }
    void setScreenSize(Vec2 pixels) { screen_ = pixels; }
    Vec2 screenSize() const { return screen_; }
    // The player's own enlargement of the whole interface on top of the fit to the window
    // (1: as laid out). Not a finite positive number: 1.
    void setInterfaceScale(double s) { interfaceScale_ = std::isfinite(s) && s > 0 ? s : 1.0; }
    double interfaceScale() const { return interfaceScale_; }
    double scaleFactor() const;  // screen pixels per canvas unit
    Vec2 canvasSize() const { return screen_ / scaleFactor(); }
    Vec2 screenToCanvas(const Vec2& px) const { return px / scaleFactor(); }
    Vec2 canvasToScreen(const Vec2& c) const { return c * scaleFactor(); }

    UiNode& root() { return *root_; }
    const UiNode& root() const { return *root_; }
    // Any node by its name, or a path from the root; hidden ones too. The first in tree order.
    UiNode* find(std::string_view nameOrPath) const;

    // The topmost shown node at `canvasPoint` that takes pointer input, or null.
    UiNode* hitTest(const Vec2& canvasPoint) const;
    // Pointer input in canvas units. True when the interface took the event (the pointer is
    // over a control), so the scene below should not react to it.
    bool pointerDown(const Vec2& canvasPoint);
    bool pointerDrag(const Vec2& canvasPoint);
    bool pointerUp(const Vec2& canvasPoint);
    bool pointerHeld() const { return pressed_ != nullptr; }
    // A mouse moving with no button held (touch has no hover), and leaving the window.
    void pointerHover(const Vec2& canvasPoint);
    void pointerLeft() { hovering_ = false; }
    // The interactable button under a resting mouse pointer, or null (none while pressed).
    const UiNode* hovered() const;
    Vec2 pointerPosition() const { return pointer_; }
    // The node that holds the current press.
    UiNode* pressedNode() const { return pressed_; }

    // The last drawn of the shown nodes with an opaque plain colour over the whole canvas (a
    // menu, a fade at full black), or null: nothing drawn before it can be seen.
    const UiNode* screenCover() const;
    bool coversScreen() const { return screenCover() != nullptr; }

    // Calls a binding now. False when its object or operation is missing.
    bool call(const OperationBinding& binding) const;
    // The script a named binding would run, or null when its object or operation is missing.
    Behaviour* resolve(const OperationBinding& binding) const;

    // Called when a tree is removed, so no press points into it.
    void forget(const UiNode& node);

    // The focus ring, walked with a gamepad's d-pad. It rests on a control the player could
    // click: a shown, enabled button or slider that is the topmost control at its own centre
    // (nothing lies over it). Null while no ring is shown; a pointer press puts it away.
    UiNode* focused() const;
    std::vector<UiNode*> focusable() const;
    // Moves the ring to the nearest control that way (x right, y up); with no ring yet, puts
    // it where a reader starts, on the top row's first control. A slider in the ring takes left and
    // right as a step of its value. False when nothing changed.
    bool moveFocus(Vec2 direction);
    // Presses what is in the ring, as a click on it would. False when no ring is shown.
    bool pressFocused();
    void setFocus(UiNode* node) { focus_ = node; }
    void clearFocus() { focus_ = nullptr; }

  private:
    [[maybe_unused]] World* world_;
    std::unique_ptr<UiNode> root_;
    Vec2 reference_{1280, 720};
    Vec2 screen_{1280, 720};
    double match_ = 0.5;
    double interfaceScale_ = 1.0;
    UiNode* pressed_ = nullptr;
    Vec2 pressPosition_{0};
    Vec2 pointer_{0};
    Vec2 lastPointer_{0};
    Vec2 hoverPoint_{0};
    bool hovering_ = false;
    UiNode* focus_ = nullptr;  // only read after it is found among focusable()
};

// The immediate-mode overlay: scripts' onGui draws text in screen pixels, origin top-left
// (the way such overlays are written); the renderer draws the list and clears it each frame.
class ImmediateGui {
  public:
    struct Label {
        Rect rect;  // pixels, origin top-left, y down
        std::string text;
        Colour colour;
        double fontSize;
        TextAlign align;
    };
    void label(const Rect& rect, std::string text, Colour colour, double fontSize,
               TextAlign align = TextAlign::UpperLeft) {
        labels_.push_back({rect, std::move(text), colour, fontSize, align});
    }
    const std::vector<Label>& labels() const { return labels_; }
    void clear() { labels_.clear(); }
    Vec2 screenSize{1280, 720};

  private:
    std::vector<Label> labels_;
};

}  // namespace tf
