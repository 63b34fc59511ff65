#include "engine/ui.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/behaviour.hpp"
#include "engine/game_object.hpp"

namespace tf {

namespace {

// The pivot's place in the anchor region, before anchoredPosition moves it.
Vec2 regionPivot(const UiNode& n, const Rect& parent) {
    const Vec2 pMin{parent.x, parent.y}, pSize{parent.w, parent.h};
    const Vec2 min = pMin + pSize * n.anchorMin;
    const Vec2 max = pMin + pSize * n.anchorMax;
    return min + (max - min) * n.pivot;
}

Rect layoutIn(const UiNode& n, const Rect& parent) {
    const Vec2 pSize{parent.w, parent.h};
    const Vec2 size = pSize * (n.anchorMax - n.anchorMin) + n.sizeDelta;
    const Vec2 corner = regionPivot(n, parent) + n.anchoredPosition - size * n.pivot;
    return {corner.x, corner.y, size.x, size.y};
}

Vec2 pivotPoint(const UiNode& n, const Rect& r) {
    return Vec2{r.x, r.y} + Vec2{r.w, r.h} * n.pivot;
}

// The rectangle a node is laid out in. A node outside any canvas (built on its own, not yet
// in a tree) lays out in an empty rectangle at the origin, so its anchors add nothing.
Rect parentRect(const UiNode& n) {
    return n.parent() ? n.parent()->rect() : Rect{};
}

// A path split at its first slash: "a/b/c" gives "a" and "b/c". `nested` tells "a" from
// "a/", which names nothing.
struct PathHead {
    std::string_view first, rest;
    bool nested = false;
};

PathHead splitFirst(std::string_view path) {
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}, false};
    return {path.substr(0, slash), path.substr(slash + 1), true};
}

// Walks `path` down from `from`. Several children may share a name (every panel has its
// "Text"), so each one is tried in turn before the walk gives up.
UiNode* walk(const UiNode& from, std::string_view path) {
    const PathHead head = splitFirst(path);
    if (head.first.empty()) return nullptr;
    for (const auto& c : from.children()) {
        if (c->name() != head.first) continue;
        if (!head.nested) return c.get();
        if (UiNode* found = walk(*c, head.rest)) return found;
    }
    return nullptr;
}

// The first node in depth-first order that the whole path resolves from.
UiNode* findAnywhere(const UiNode& n, const PathHead& head) {
    if (n.name() == head.first) {
        if (!head.nested) return const_cast<UiNode*>(&n);
        if (UiNode* found = walk(n, head.rest)) return found;
    }
    for (const auto& c : n.children())
        if (UiNode* found = findAnywhere(*c, head)) return found;
    return nullptr;
}

// `r` is the node's own rectangle; children lay out in it as the walk goes down.
UiNode* hitIn(const UiNode& n, const Rect& r, const Vec2& p) {
    if (!n.activeSelf()) return nullptr;
    // Children are not clipped to their parent: a dial's needle may reach past its face.
    for (auto it = n.children().rbegin(); it != n.children().rend(); ++it)
        if (UiNode* hit = hitIn(**it, layoutIn(**it, r), p)) return hit;
    return n.takesPointer() && r.contains(p) ? const_cast<UiNode*>(&n) : nullptr;
}

// The last node in drawing order under `n` that hides the whole canvas.
void findCover(const UiNode& n, const Rect& r, const Rect& canvas, const UiNode*& cover) {
    if (!n.activeSelf()) return;
    if (n.image && !n.image->sprite && n.image->colour.a >= 1 && n.image->fillAmount >= 1 &&
        n.rotation == 0 && n.scale.x >= 1 && n.scale.y >= 1 && r.x <= canvas.x && r.y <= canvas.y &&
        r.x + r.w >= canvas.x + canvas.w && r.y + r.h >= canvas.y + canvas.h)
        cover = &n;
    if (n.rotation != 0 || n.scale.x != 1 || n.scale.y != 1) return;  // turned or shrunk
    for (const auto& c : n.children()) findCover(*c, layoutIn(*c, r), canvas, cover);
}

bool hasControl(const UiNode& n) {
    return n.button || n.slider || n.drag;
}

// A press on a control's decoration (an icon marked as a target, a frame) belongs to the
// control: the nearest one above the hit node. A target with no control above it keeps the
// press for itself, so the scene below does not see it.
UiNode* controlFor(UiNode* hit) {
    for (UiNode* n = hit; n; n = n->parent())
        if (hasControl(*n)) return n;
    return hit;
}

bool contains(const UiNode& tree, const UiNode* node) {
    if (&tree == node) return true;
    for (const auto& c : tree.children())
        if (contains(*c, node)) return true;
    return false;
}

void releaseLook(UiNode& n) {
    if (n.button) n.button->pressed = false;
    if (n.drag) n.drag->dragging = false;
}

// Moves a slider to the pointer; true when its value changed.
bool slideTo(UiSlider& s, const Rect& r, const Vec2& p) {
    const double along = s.vertical ? p.y - r.y : p.x - r.x;
    const double length = s.vertical ? r.h : r.w;
    const double t = length > 0 ? clamp01(along / length) : 0.0;
    const double before = s.value;
    s.setValue(s.min + (s.max - s.min) * t);
    return s.value != before;
}

}  // namespace

// ---- UiSlider ----

void UiSlider::setValue(double v) {
    // A NaN from a broken caller would stick forever (every comparison fails); keep the value.
    if (std::isnan(v)) return;
    if (wholeNumbers) v = std::round(v);
    value = std::clamp(v, std::min(min, max), std::max(min, max));
}

// ---- UiNode ----

bool UiNode::activeInHierarchy() const {
    for (const UiNode* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

UiNode& UiNode::addChild(std::string name) {
    auto child = std::make_unique<UiNode>(std::move(name));
    child->parent_ = this;
    child->ui_ = ui_;
    children_.push_back(std::move(child));
    return *children_.back();
}

UiNode* UiNode::find(std::string_view path) const {
    return walk(*this, path);
}

void UiNode::moveToFront() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    std::rotate(it, it + 1, siblings.end());
}

UiNode& UiNode::place(Vec2 anchor, Vec2 position, Vec2 size, std::optional<Vec2> pivotAt) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt.value_or(anchor);
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
}

UiNode& UiNode::stretch(double left, double bottom, double right, double top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    // Keeps the pivot where it was (a dial may turn about its centre), so the offset that
    // puts the edges at the margins depends on it.
    anchoredPosition = {left - (left + right) * pivot.x, bottom - (bottom + top) * pivot.y};
    return *this;
}

Rect UiNode::rect() const {
    if (!parent_ && ui_ && &ui_->root() == this) {
        const Vec2 c = ui_->canvasSize();
        return {0, 0, c.x, c.y};
    }
    return layoutIn(*this, parentRect(*this));
}

Vec2 UiNode::localPosition() const {
    const Rect pr = parentRect(*this);
    const Vec2 parentPivot = parent_ ? pivotPoint(*parent_, pr) : Vec2{0, 0};
    return pivotPoint(*this, rect()) - parentPivot;
}

void UiNode::setLocalPosition(const Vec2& p) {
    const Rect pr = parentRect(*this);
    const Vec2 parentPivot = parent_ ? pivotPoint(*parent_, pr) : Vec2{0, 0};
    anchoredPosition = parentPivot + p - regionPivot(*this, pr);
}

UiImage& UiNode::setImage(Colour colour, std::shared_ptr<const Texture> sprite) {
    image.emplace();
    image->colour = colour;
    image->sprite = std::move(sprite);
    return *image;
}

UiText& UiNode::setText(std::string s, double fontSize, Colour colour, TextAlign align) {
    text.emplace();
    text->text = std::move(s);
    text->fontSize = fontSize;
    text->colour = colour;
    text->align = align;
    return *text;
}

UiButton& UiNode::setButton(OperationBinding onClick) {
    button.emplace();
    button->onClick = std::move(onClick);
    return *button;
}

bool UiNode::takesPointer() const {
    return button || slider || drag || (image && image->raycastTarget);
}

// ---- Ui ----

Ui::Ui(World* world) : world_(world), root_(std::make_unique<UiNode>("Canvas")) {
    root_->ui_ = this;
}

Ui::~Ui() = default;

double Ui::scaleFactor() const {
    // A minimised window reports 0x0; a broken reference size would give a NaN that spreads
    // into every rectangle. Either way lay out one unit per pixel until the sizes make sense.
    const bool usable = screen_.x > 0 && screen_.y > 0 && reference_.x > 0 && reference_.y > 0 &&
                        std::isfinite(screen_.x) && std::isfinite(screen_.y) &&
                        std::isfinite(reference_.x) && std::isfinite(reference_.y);
    if (!usable) return 1.0;
    const double m = std::isfinite(match_) ? clamp01(match_) : 0.5;
    return interfaceScale_ * std::exp(lerp(std::log(screen_.x / reference_.x),
                                           std::log(screen_.y / reference_.y), m));
}

UiNode* Ui::find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    // A leading slash pins the path to the canvas itself.
    if (nameOrPath.front() == '/') return walk(*root_, nameOrPath.substr(1));
    const PathHead head = splitFirst(nameOrPath);
    if (head.first.empty()) return nullptr;
    return findAnywhere(*root_, head);
}

const UiNode* Ui::screenCover() const {
    const Rect canvas = root_->rect();
    const UiNode* cover = nullptr;
    findCover(*root_, canvas, canvas, cover);
    return cover;
}

UiNode* Ui::hitTest(const Vec2& canvasPoint) const {
    return hitIn(*root_, root_->rect(), canvasPoint);
}

bool Ui::pointerDown(const Vec2& canvasPoint) {
    // A second press without a release (a lost window event, a second finger) ends the first
    // one without a click; a drag surface still hears of the release so it is not left
    // dragging.
    if (UiNode* previous = std::exchange(pressed_, nullptr)) {
        std::function<void(const PointerEvent&)> onRelease;
        OperationBinding release;
        if (previous->drag && previous->activeInHierarchy()) {
            onRelease = previous->drag->onRelease;
            release = previous->drag->release;
        }
        releaseLook(*previous);
        if (onRelease)
            onRelease(PointerEvent{pointer_, pressPosition_, {0, 0}, canvasToScreen(pointer_)});
        if (!release.empty()) call(release);
    }

    pointer_ = lastPointer_ = pressPosition_ = hoverPoint_ = canvasPoint;
    focus_ = nullptr;  // a player on the mouse or the glass needs no ring
    UiNode* hit = hitTest(canvasPoint);
    if (!hit) return false;
    UiNode* node = controlFor(hit);
    pressed_ = node;

    if (node->button && node->button->interactable) node->button->pressed = true;
    if (node->slider && node->slider->interactable &&
        slideTo(*node->slider, node->rect(), canvasPoint))
        call(node->slider->onChange);
    if (node->drag) {
        node->drag->dragging = true;
        const PointerEvent e{canvasPoint, pressPosition_, {0, 0}, canvasToScreen(canvasPoint)};
        // Copies: a callback may rebuild the interface under us.
        auto onPress = node->drag->onPress;
        auto press = node->drag->press;
        if (onPress) onPress(e);
        if (!press.empty()) call(press);
    }
    return true;
}

void Ui::pointerHover(const Vec2& canvasPoint) {
    hoverPoint_ = canvasPoint;
    hovering_ = true;
}

const UiNode* Ui::hovered() const {
    if (!hovering_ || pressed_) return nullptr;
    const UiNode* control = controlFor(hitTest(hoverPoint_));
    return control && control->button && control->button->interactable ? control : nullptr;
}

bool Ui::pointerDrag(const Vec2& canvasPoint) {
    pointer_ = hoverPoint_ = canvasPoint;
    if (!pressed_) return false;
    UiNode* node = pressed_;
    if (!node->activeInHierarchy()) {
        forget(*node);
        lastPointer_ = canvasPoint;
        return false;
    }
    const Vec2 delta = canvasPoint - lastPointer_;
    lastPointer_ = canvasPoint;

    if (node->button)
        node->button->pressed =
            node->button->interactable && controlFor(hitTest(canvasPoint)) == node;
    if (node->slider && node->slider->interactable &&
        slideTo(*node->slider, node->rect(), canvasPoint)) {
        call(node->slider->onChange);
        if (pressed_ != node) return true;  // the change hid or dropped the slider
    }
    if (node->drag) {
        const PointerEvent e{canvasPoint, pressPosition_, delta, canvasToScreen(canvasPoint)};
        auto onDrag = node->drag->onDrag;
        auto drag = node->drag->drag;
        if (onDrag) onDrag(e);
        if (!drag.empty()) call(drag);
    }
    return true;
}

bool Ui::pointerUp(const Vec2& canvasPoint) {
    pointer_ = hoverPoint_ = canvasPoint;
    if (!pressed_) return false;
    UiNode* node = pressed_;
    const Vec2 delta = canvasPoint - lastPointer_;
    lastPointer_ = canvasPoint;
    pressed_ = nullptr;
    if (!node->activeInHierarchy()) {
        releaseLook(*node);
        return false;
    }

    // Gather everything first: a click usually changes the interface (closes the panel it
    // sits on), and nothing of the node may be read after the callbacks ran.
    OperationBinding click;
    if (node->button && node->button->interactable && controlFor(hitTest(canvasPoint)) == node)
        click = node->button->onClick;
    std::function<void(const PointerEvent&)> onRelease;
    OperationBinding release;
    if (node->drag) {
        onRelease = node->drag->onRelease;
        release = node->drag->release;
    }
    releaseLook(*node);

    if (onRelease)
        onRelease(PointerEvent{canvasPoint, pressPosition_, delta, canvasToScreen(canvasPoint)});
    if (!release.empty()) call(release);
    if (!click.empty()) call(click);
    return true;
}

bool Ui::call(const OperationBinding& binding) const {
    if (binding.function) {
        binding.function();
        return true;
    }
    Behaviour* script = resolve(binding);
    return script && script->call(binding.operation);
}

void UiNode::write(UiNode* node, std::string_view text) {
    if (node && node->text) node->text->text = std::string(text);
}

Behaviour* Ui::resolve(const OperationBinding& binding) const {
    if (binding.operation.empty()) return nullptr;
    GameObject* object = binding.object.get();
    if (!object) return nullptr;
    // A button calls its operation whether or not the object carrying the script is shown:
    // menus keep their handlers on hidden holder objects.
    for (Behaviour* script : object->getAll<Behaviour>()) {
        if (!binding.className.empty() && script->className() != binding.className) continue;
        if (script->hasOperation(binding.operation)) return script;
    }
    return nullptr;
}

// ---- the focus ring ----

namespace {

bool focusCandidate(const UiNode& n) {
    return (n.button && n.button->interactable && !n.button->onClick.empty()) ||
           (n.slider && n.slider->interactable);
}

// In drawing order; what lies under a full-canvas panel is not seen, so not reachable.
void collectFocusable(const UiNode& n, const Rect& r, const UiNode* cover, bool& seen,
                      std::vector<std::pair<UiNode*, Rect>>& out) {
    if (!n.activeSelf()) return;
    if (&n == cover) seen = true;
    if (seen && focusCandidate(n) && r.w > 0 && r.h > 0)
        out.push_back({const_cast<UiNode*>(&n), r});
    for (const auto& c : n.children()) collectFocusable(*c, layoutIn(*c, r), cover, seen, out);
}

Vec2 centreOf(const Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

std::vector<UiNode*> Ui::focusable() const {
    std::vector<std::pair<UiNode*, Rect>> all;
    const UiNode* cover = screenCover();
    bool seen = cover == nullptr;
    collectFocusable(*root_, root_->rect(), cover, seen, all);
    std::vector<UiNode*> out;
    const Rect canvas = root_->rect();
    for (auto& [node, r] : all) {
        const Vec2 c = centreOf(r);
        // Off the canvas, or under a panel or another control: not reachable by a click.
        if (!canvas.contains(c)) continue;
        if (controlFor(hitTest(c)) == node) out.push_back(node);
    }
    return out;
}

UiNode* Ui::focused() const {
    if (!focus_) return nullptr;
    for (UiNode* n : focusable())
        if (n == focus_) return n;
    return nullptr;
}

bool Ui::moveFocus(Vec2 direction) {
    const std::vector<UiNode*> all = focusable();
    if (all.empty()) {
        focus_ = nullptr;
        return false;
    }
    UiNode* from = focused();
    if (!from) {
        // The ring appears where a reader starts: on the top row, at its left end.
        UiNode* best = nullptr;
        Vec2 bestAt{0};
        for (UiNode* n : all) {
            const Vec2 c = centreOf(n->rect());
            const bool higher = c.y > bestAt.y + 10, sameRow = std::abs(c.y - bestAt.y) <= 10;
            if (!best || higher || (sameRow && c.x < bestAt.x)) best = n, bestAt = c;
        }
        focus_ = best;
        return true;
    }
    if (from->slider && direction.y == 0 && direction.x != 0) {
        UiSlider& s = *from->slider;
        double step = (s.max - s.min) / 20;
        if (s.wholeNumbers) step = std::max(1.0, std::round(step));
        const double before = s.value;
        s.setValue(s.value + (direction.x > 0 ? step : -step));
        if (s.value == before) return false;
        const OperationBinding change = s.onChange;
        call(change);
        return true;
    }
    // The nearest control whose centre lies that way, a sideways step counting double, so
    // the ring goes along a row before it jumps to the next one.
    const Vec2 dir = glm::normalize(direction);
    const Vec2 here = centreOf(from->rect());
    UiNode* best = nullptr;
    double bestScore = 0;
    for (UiNode* n : all) {
        if (n == from) continue;
        const Vec2 d = centreOf(n->rect()) - here;
        const double along = d.x * dir.x + d.y * dir.y;
        if (along <= 1) continue;
        const double aside = std::abs(d.x * dir.y - d.y * dir.x);
        const double score = along + 2 * aside;
        if (!best || score < bestScore) best = n, bestScore = score;
    }
    if (!best) return false;
    focus_ = best;
    return true;
}

bool Ui::pressFocused() {
    UiNode* n = focused();
    if (!n) return false;
    if (n->button) {
        const OperationBinding click = n->button->onClick;
        call(click);
    }
    return true;
}

void Ui::forget(const UiNode& node) {
    if (focus_ && contains(node, focus_)) focus_ = nullptr;
    if (!pressed_ || !contains(node, pressed_)) return;
    releaseLook(*pressed_);
    pressed_ = nullptr;
}

}  // namespace tf
