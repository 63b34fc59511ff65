/*
 * Checks the UI layer from layout arithmetic up to the script calls that buttons make. Tests build
 * a node tree under `Ui::root()`, mostly through `box`, then compare computed rectangles or feed
 * pointer events and look at what was hit, pressed or called. Pointer positions are in canvas
 * units with y growing upward, and the `Ui` remembers the held node between calls, so down, drag
 * and up must come in that order. Callbacks report through counters or logs that a fixture or test
 * owns and the bindings refer to. Table-driven cases cover the rules with many variants, while the
 * last fixture uses a whole `World` so that bindings can reach real scripts.
 */
#include "engine/ui.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene.hpp"
#include "engine/world.hpp"

namespace {

using tf::OperationBinding;
using tf::PointerEvent;
using tf::Rect;
using tf::Ui;
using tf::UiNode;
using tf::Vec2;

// Compares with a tolerance because scaled layouts go through square roots and divisions, where
// exact equality would fail on rounding. A NaN in the actual rectangle fails too, as it is not
// near anything.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.w, expected.w, 1e-9);
    EXPECT_NEAR(actual.h, expected.h, 1e-9);
}

// Same tolerance as `expectRect`, for sizes, pivots and positions.
void expectVec(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

// A box whose bottom-left corner sits `x, y` above its parent's bottom-left corner.
UiNode& box(UiNode& parent, std::string name, double x, double y, double w, double h) {
    // Passing no pivot to `place` makes the pivot equal the anchor, here {0, 0}, which is why x
    // and y measure corner to corner. The returned reference is to the new child, so calls can be
    // chained on it.
    return parent.addChild(std::move(name)).place({0, 0}, {x, y}, {w, h});
}

// Builds a binding that holds just a function, with no object or operation. The lambda keeps a
// reference to `count`, so the counter has to outlive every copy of the binding, including the one
// stored in a node.
OperationBinding counting(int& count) {
    OperationBinding b;
    b.function = [&count] { ++count; };
    return b;
}

// ---- Layout ----

struct Layout {
    // Anchors are fractions of the parent's rectangle and the pivot is a fraction of the node's
    // own; position and sizeDelta are canvas units. The case tables fill these by position, so
    // reordering the fields would silently change each case.
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
};

// One row of the layout table. The name becomes part of the GoogleTest test name, so it must be
// unique within the table and made of letters, digits or underscores.
struct LayoutCase {
    const char* name;
    std::vector<Layout> chain;  // from a child of the canvas down to the node measured
    // Bottom-left corner and size in canvas coordinates, not relative to the parent.
    Rect expected;
};

// A 400x200 panel whose corner is at (100, 50) on the 1280x720 canvas.
const Layout kPanel{{0, 0}, {0, 0}, {0, 0}, {100, 50}, {400, 200}};

class UiLayout : public ::testing::TestWithParam<LayoutCase> {};

// Sets the raw fields instead of calling `place` or `stretch`, so a failure here points at the
// layout formula and not at those helpers. The size is the anchor region's size plus sizeDelta;
// the pivot point is the spot at the pivot's fraction of that region plus the position; the corner
// lies pivot times size below and left of it.
TEST_P(UiLayout, RectFollowsAnchorsPivotAndSize) {
    Ui ui;  // 1280x720 reference on a 1280x720 screen: one unit per pixel
    UiNode* node = &ui.root();
    for (const Layout& l : GetParam().chain) {
        // Each step descends into the node just made, so the chain nests instead of producing
        // siblings. Sharing the name "n" does no harm because nodes are reached by pointer here.
        node = &node->addChild("n");
        node->anchorMin = l.anchorMin;
        node->anchorMax = l.anchorMax;
        node->pivot = l.pivot;
        node->anchoredPosition = l.position;
        node->sizeDelta = l.sizeDelta;
    }
    expectRect(node->rect(), GetParam().expected);
    // `size()` has to agree with the rectangle even where sizeDelta is negative and the size comes
    // mainly from the anchors.
    expectVec(node->size(), {GetParam().expected.w, GetParam().expected.h});
}

// PartStretchedOffCentrePivot worked through: the anchors span x 320 to 960 and the full height,
// so the size is 640 + 10 by 720 - 100, or 650x620. With pivot {0, 1} the pivot point is (320 + 5,
// 720 - 5) = (325, 715), and the corner is (325, 715 - 620) = (325, 95). In ThreeDeep the middle
// node sits at (200, 100) with size 200x100; its left half is the region for the last node, which
// gives (210, 110) and 80x80.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiLayout,
    ::testing::Values(
        LayoutCase{"CentredByDefault",
                   {{{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0, 0}, {100, 100}}},
                   {590, 310, 100, 100}},
        LayoutCase{
            "BottomLeftCorner", {{{0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}}}, {10, 20, 200, 50}},
        LayoutCase{"TopRightInset",
                   {{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}}},
                   {1170, 670, 100, 40}},
        LayoutCase{"PivotAwayFromAnchor",
                   {{{0, 1}, {0, 1}, {0.5, 0.5}, {100, -100}, {80, 60}}},
                   {60, 590, 80, 60}},
        LayoutCase{"StretchedWithMargins",
                   {{{0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {-20, -40}}},
                   {10, 20, 1260, 680}},
        LayoutCase{"StretchedAcrossOnly",
                   {{{0, 0.5}, {1, 0.5}, {0.5, 0}, {0, 5}, {0, 60}}},
                   {0, 365, 1280, 60}},
        LayoutCase{"PartStretchedOffCentrePivot",
                   {{{0.25, 0}, {0.75, 1}, {0, 1}, {5, -5}, {10, -100}}},
                   {325, 95, 650, 620}},
        LayoutCase{"NestedAtRightMiddle",
                   {kPanel, {{1, 0.5}, {1, 0.5}, {1, 0.5}, {-10, 0}, {80, 40}}},
                   {410, 130, 80, 40}},
        LayoutCase{"NestedStretched",
                   {kPanel, {{0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {-20, -20}}},
                   {110, 60, 380, 180}},
        LayoutCase{"ThreeDeep",
                   {kPanel,
                    {{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0, 0}, {200, 100}},
                    {{0, 0}, {0.5, 1}, {0, 0}, {10, 10}, {-20, -20}}},
                   {210, 110, 80, 80}},
        // The parent's pivot moves the parent, never the anchor region of its children.
        LayoutCase{"ParentPivotAtTopRight",
                   {{{1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 200}},
                    {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}}},
                   {980, 520, 10, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// The fields are changed directly and no update call follows, so `rect()` must reflect the
// parent's current values and not a rectangle remembered from the first read. The margins of 10
// stay: 200 - 20 = 180 wide and 100 - 20 = 80 high.
TEST(UiTree, ChildrenFollowTheirParentAfterItMoves) {
    Ui ui;
    UiNode& panel = box(ui.root(), "Panel", 100, 50, 400, 200);
    UiNode& inner = panel.addChild("Inner").stretch(10, 10, 10, 10);
    expectRect(inner.rect(), {110, 60, 380, 180});
    panel.anchoredPosition = {300, 100};
    panel.sizeDelta = {200, 100};
    expectRect(inner.rect(), {310, 110, 180, 80});
}

// With stretched anchors the meaning of the position depends on the pivot, so `stretch` must work
// out a position that suits the pivot already set. The resulting rectangle has to be the same for
// all four pivots.
TEST(UiTree, StretchKeepsMarginsWhateverThePivot) {
    for (Vec2 pivot : {Vec2{0, 0}, Vec2{0.5, 0.5}, Vec2{1, 1}, Vec2{0.2, 0.9}}) {
        SCOPED_TRACE(testing::Message() << "pivot " << pivot.x << "," << pivot.y);
        Ui ui;
        UiNode& panel = box(ui.root(), "Panel", 100, 50, 400, 200);
        UiNode& n = panel.addChild("Fill");
        // Set before `stretch`, which reads it. Changing the pivot afterwards would shift the node
        // and lose the margins.
        n.pivot = pivot;
        // The margins run left, bottom, right, top: the corner is (100 + 10, 50 + 20) and the size
        // is 400 - 10 - 30 = 360 by 200 - 20 - 40 = 140.
        n.stretch(10, 20, 30, 40);
        expectRect(n.rect(), {110, 70, 360, 140});
        expectVec(n.pivot, pivot);
    }
}

// The panel's top-right corner is (500, 250), so both nodes have their pivot at (490, 240). With
// the pivot taken from the anchor, the node's own top-right corner lands there and its rectangle
// starts at (390, 190); with a centre pivot it starts at (440, 215).
TEST(UiTree, PlacePutsThePivotAtTheAnchorUnlessGiven) {
    Ui ui;
    UiNode& panel = box(ui.root(), "Panel", 100, 50, 400, 200);
    UiNode& corner = panel.addChild("Corner").place({1, 1}, {-10, -10}, {100, 50});
    expectRect(corner.rect(), {390, 190, 100, 50});
    UiNode& centred =
        panel.addChild("Centred").place({1, 1}, {-10, -10}, {100, 50}, Vec2{0.5, 0.5});
    expectRect(centred.rect(), {440, 215, 100, 50});
}

// Local position is measured from pivot to pivot and ignores the anchors. The knob's pivot is at
// (490, 240) and the panel's at (100, 50), which gives (390, 190).
TEST(UiTree, LocalPositionIsThePivotRelativeToTheParentPivot) {
    Ui ui;
    UiNode& panel = box(ui.root(), "Panel", 100, 50, 400, 200);  // pivot at its corner
    UiNode& knob = panel.addChild("Knob").place({1, 1}, {-10, -10}, {40, 40}, Vec2{0.5, 0.5});
    expectVec(knob.localPosition(), {390, 190});

    knob.setLocalPosition({0, 0});
    // The knob's centre now lies on the panel's corner (100, 50), so half its 40 units reach below
    // and left of it: (80, 30). The anchor at the far corner has not changed, so the setter had to
    // compensate for it in the position.
    expectRect(knob.rect(), {80, 30, 40, 40});
    expectVec(knob.localPosition(), {0, 0});

    // The canvas' own pivot is its centre.
    UiNode& top = box(ui.root(), "Top", 10, 10, 20, 20);
    // The pivot at (10, 10) less the canvas centre (640, 360).
    expectVec(top.localPosition(), {-630, -350});

    // With stretched anchors only the position moves, never the size.
    UiNode& fill = panel.addChild("Fill").stretch(10, 20, 30, 40);
    // Changed after `stretch` on purpose: an uneven pivot shows whether the setter allows for the
    // pivot's place within the anchor region on each axis.
    fill.pivot = {0.25, 0.75};
    const Vec2 size = fill.size();
    fill.setLocalPosition({5, 7});
    expectVec(fill.localPosition(), {5, 7});
    expectVec(fill.size(), size);
    // The pivot goes to (105, 57), and the corner lies a quarter of the width to its left and
    // three quarters of the height below it: (15, -48).
    expectRect(fill.rect(), {100 + 5 - 0.25 * 360, 50 + 7 - 0.75 * 140, 360, 140});
}

// Sibling order is both the order of creation and the stacking order, with the last child on top.
// Nodes keep their addresses when siblings are reordered, so the references taken at the start
// remain usable throughout.
TEST(UiTree, OrderAndVisibility) {
    Ui ui;
    UiNode& a = ui.root().addChild("A");
    UiNode& b = ui.root().addChild("B");
    UiNode& c = ui.root().addChild("C");
    UiNode& leaf = b.addChild("Leaf");
    ASSERT_EQ(ui.root().children().size(), 3u);
    EXPECT_EQ(ui.root().children()[0].get(), &a);
    EXPECT_EQ(leaf.parent(), &b);

    // Front means the end of the list. The other siblings keep their relative order, so B and C
    // each move up one place.
    a.moveToFront();
    std::vector<std::string> order;
    for (const auto& n : ui.root().children()) order.push_back(n->name());
    EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(&c, ui.root().children()[1].get());

    // Hiding a parent leaves the child's own flag alone, which is what lets the child reappear
    // when the parent is shown again.
    b.setActive(false);
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
    b.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
}

// Whether a shown opaque plain panel hides everything under it, so the scene need not be drawn.
TEST(UiTree, CoversScreenOnlyWithAShownOpaqueFullPanel) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. It receives the
        // holder as well, so a case can spoil the cover through an ancestor.
        void (*shape)(UiNode& holder, UiNode& panel);
        bool covers;
    };
    // Each false case breaks one condition and leaves the others intact, so a failing row names
    // the check that is missing. The last row makes sure that a panel overhanging the canvas still
    // counts as covering it.
    const Case cases[] = {
        {"opaque, stretched", [](UiNode&, UiNode&) {}, true},
        {"translucent", [](UiNode&, UiNode& p) { p.image->colour.a = 0.9f; }, false},
        {"hidden itself", [](UiNode&, UiNode& p) { p.setActive(false); }, false},
        {"its holder hidden", [](UiNode& h, UiNode&) { h.setActive(false); }, false},
        {"a margin at the top", [](UiNode&, UiNode& p) { p.stretch(0, 0, 0, 2); }, false},
        {"a picture, not a plain colour",
         [](UiNode&, UiNode& p) { p.image->sprite = std::make_shared<tf::Texture>(); }, false},
        {"half filled", [](UiNode&, UiNode& p) { p.image->fillAmount = 0.5; }, false},
        {"turned", [](UiNode&, UiNode& p) { p.rotation = 10; }, false},
        {"in a shrunk holder",
         [](UiNode& h, UiNode&) {
             h.scale = {0.5, 0.5};
         },
         false},
        {"larger than the canvas", [](UiNode&, UiNode& p) { p.stretch(-5, -5, -5, -5); }, true},
    };
    for (const Case& c : cases) {
        // A new `Ui` for each case, since a shape leaves its panel hidden, turned or shrunk.
        Ui ui;
        // A 4:3 screen against the 16:9 reference gives a canvas of fractional size, about 1108.5
        // by 831.4 units, so the check has to hold where edges do not fall on whole numbers.
        ui.setScreenSize({1024, 768});
        EXPECT_FALSE(ui.coversScreen()) << "an empty canvas";
        UiNode& holder = ui.root().addChild("holder");
        holder.stretch();
        UiNode& panel = holder.addChild("panel");
        panel.stretch();
        panel.setImage({0.1f, 0.1f, 0.2f, 1});
        // Runs after the panel has been made stretched and opaque, so that the one change of the
        // case is what `coversScreen` sees.
        c.shape(holder, panel);
        EXPECT_EQ(ui.coversScreen(), c.covers) << c.name;
    }
}

// ---- Canvas scaling ----

struct ScaleCase {
    const char* name;
    Vec2 reference, screen;
    // 0 follows the width ratio, 1 the height ratio, and values between blend the two. Values
    // outside that range count as the nearer end.
    double match;
    double scale;
};

class UiCanvas : public ::testing::TestWithParam<ScaleCase> {};

// The blend is geometric: width ratio to the power (1 - match) times height ratio to the power
// match. For Phone the ratios are 2400 / 1280 = 1.875 and 1080 / 720 = 1.5, so at 0.5 the scale is
// sqrt(2.8125), about 1.677, and not the mean 1.6875.
TEST_P(UiCanvas, ScaleBlendsWidthAndHeight) {
    const ScaleCase& c = GetParam();
    Ui ui;
    ui.setReferenceResolution(c.reference);
    ui.setScreenSize(c.screen);
    ui.setMatch(c.match);
    EXPECT_NEAR(ui.scaleFactor(), c.scale, 1e-9);
    // Derived from the expected scale rather than from `scaleFactor()`, so an error in the scale
    // cannot hide itself in the size. The canvas takes the screen's shape, not the reference's.
    const Vec2 canvas{c.screen.x / c.scale, c.screen.y / c.scale};
    expectVec(ui.canvasSize(), canvas);
    expectRect(ui.root().rect(), {0, 0, canvas.x, canvas.y});
    expectVec(ui.screenToCanvas(c.screen), canvas);
    expectVec(ui.canvasToScreen({10, 20}), {10 * c.scale, 20 * c.scale});
}

// Screens of the reference's shape give the same scale at any match, as the DoubleMatch pair
// shows. The Tall screen has ratios 1 and 2, so there the match decides between 1, sqrt(2) and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiCanvas,
    ::testing::Values(
        ScaleCase{"Reference", {1280, 720}, {1280, 720}, 0.5, 1.0},
        ScaleCase{"DoubleMatchWidth", {1280, 720}, {2560, 1440}, 0, 2.0},
        ScaleCase{"DoubleMatchHeight", {1280, 720}, {2560, 1440}, 1, 2.0},
        ScaleCase{"FullHd", {1280, 720}, {1920, 1080}, 0.5, 1.5},
        ScaleCase{"TallMatchWidth", {1280, 720}, {1280, 1440}, 0, 1.0},
        ScaleCase{"TallMatchHeight", {1280, 720}, {1280, 1440}, 1, 2.0},
        ScaleCase{"TallBlended", {1280, 720}, {1280, 1440}, 0.5, std::sqrt(2.0)},
        ScaleCase{"WideBlended", {1280, 720}, {2560, 720}, 0.5, std::sqrt(2.0)},
        ScaleCase{"Phone", {1280, 720}, {2400, 1080}, 0.5, std::sqrt(1.875 * 1.5)},
        ScaleCase{
            "FourByThreeReference", {1024, 768}, {1280, 720}, 0.5, std::sqrt(1.25 * 720.0 / 768.0)},
        ScaleCase{"MatchAboveOneIsHeight", {1280, 720}, {1280, 1440}, 3, 2.0},
        ScaleCase{"MatchBelowZeroIsWidth", {1280, 720}, {1280, 1440}, -1, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiCanvasSize, LayoutFollowsTheWindow) {
    Ui ui;
    // `stretch` comes first because it sets anchors, position and size together; called later it
    // would undo the strip. Its upper anchor {1, 1} is kept, and the lines below change the rest.
    UiNode& bar = ui.root().addChild("Bar").stretch(0, 0, 0, 0);
    bar.anchorMin = {0, 1};  // a strip along the top, 40 units high
    bar.pivot = {0.5, 1};
    bar.anchoredPosition = {0, 0};
    bar.sizeDelta = {0, 40};
    expectRect(bar.rect(), {0, 680, 1280, 40});
    ui.setScreenSize({2560, 720});  // twice as wide: the blended scale is sqrt(2)
    const double s = std::sqrt(2.0);
    // The canvas is now about 1810 by 509 units. The bar keeps its 40 units of height and stays at
    // the top edge while its width follows the canvas.
    expectRect(bar.rect(), {0, 720 / s - 40, 2560 / s, 40});
}

// Covers a zero screen, a zero reference, a NaN and a negative width, each of which would put a
// zero, an infinity or a NaN into the ratios. No particular fallback scale is required, just a
// finite one above zero.
TEST(UiCanvasSize, UnusableSizesKeepTheCanvasFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (auto [reference, screen] :
         {std::pair{Vec2{1280, 720}, Vec2{0, 0}}, std::pair{Vec2{0, 0}, Vec2{1280, 720}},
          std::pair{Vec2{nan, 720}, Vec2{1280, 720}}, std::pair{Vec2{1280, 720}, Vec2{-5, 720}}}) {
        SCOPED_TRACE(testing::Message()
                     << reference.x << "x" << reference.y << " on " << screen.x << "x" << screen.y);
        Ui ui;
        ui.setReferenceResolution(reference);
        ui.setScreenSize(screen);
        const double s = ui.scaleFactor();
        EXPECT_TRUE(std::isfinite(s) && s > 0);
        UiNode& n = ui.root().addChild("N").stretch(10, 10, 10, 10);
        // Layout divides by the scale to get the canvas size, so a bad scale would show up here in
        // the child's rectangle as well.
        EXPECT_TRUE(std::isfinite(n.rect().x) && std::isfinite(n.rect().w));
    }
}

// ---- Find ----

class UiFind : public ::testing::Test {
  protected:
    // The tree repeats names on purpose: two Panels, two Buttons and two Gauges, with the hidden
    // Menu first. A search that stops at the first matching name, or skips hidden nodes, gives a
    // wrong answer for some query.
    UiFind() {
        UiNode& menu = ui.root().addChild("Menu");
        menu.setActive(false);
        menuButton = &menu.addChild("Panel").addChild("Button");
        UiNode& hud = ui.root().addChild("Hud");
        hudLabel = &hud.addChild("Panel").addChild("Label");
        hudButton = &hud.addChild("Button");
        hud.addChild("Gauge");
        // Creates a second Gauge beside the first, since `addChild` does not reuse a sibling of
        // the same name. The Needle hangs under this second one.
        needle = &hud.addChild("Gauge").addChild("Needle");
    }
    Ui ui;
    UiNode* menuButton;
    UiNode* hudLabel;
    UiNode* hudButton;
    UiNode* needle;
};

// The first part of a path may match a node at any depth, and the remaining parts must each be a
// direct child. If the rest fails, the search goes on to the next match: "Panel/Label" tries
// Menu's Panel first and then finds Hud's. A leading slash ties the first part to the canvas'
// children, and an empty part matches nothing.
TEST_F(UiFind, ByNameOrPathFromAnywhere) {
    struct Case {
        const char* query;
        UiNode* expected;
    };
    // "Button" also fixes the search as depth first: Menu/Panel/Button is found before the
    // shallower Hud/Button, because Menu's whole subtree comes before Hud.
    const Case cases[] = {
        {"Button", menuButton},  // first in tree order, though hidden
        {"Hud/Button", hudButton},
        {"Panel/Label", hudLabel},  // the first Panel has no Label
        {"Menu/Panel/Button", menuButton},
        {"Label", hudLabel},
        {"Hud/Gauge/Needle", needle},      // the first Gauge has no Needle
        {"/Hud/Panel/Label", hudLabel},    // from the canvas itself
        {"/Panel/Label", nullptr},         // no Panel straight under the canvas
        {"Canvas/Hud/Button", hudButton},  // the canvas' own name
        {"Nothing", nullptr},
        {"Hud/Label", nullptr},  // a path walks children, not descendants
        {"Panel/Nothing", nullptr},
        {"", nullptr},
        {"Hud//Button", nullptr},
        {"Hud/", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(ui.find(c.query), c.expected);
    }
}

// On a node the path starts at its direct children, unlike `Ui::find`, whose first part may match
// anywhere. Hence "Button" gives Hud's own button here, while the same query on the canvas gives
// the one in Menu.
TEST_F(UiFind, BelowANode) {
    UiNode* hud = ui.find("Hud");
    // Stops the test at this point, as the lines below dereference the pointer.
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->find("Panel/Label"), hudLabel);
    EXPECT_EQ(hud->find("Button"), hudButton);
    EXPECT_EQ(hud->find("Label"), nullptr);  // a grandchild, not a child
    EXPECT_EQ(hud->find("Hud"), nullptr);    // not itself
    EXPECT_EQ(ui.find("Menu")->find("Panel/Button"), menuButton);
}

// ---- Hit testing ----

class UiHitTest : public ::testing::Test {
  protected:
    // Creation order is stacking order, so each later node that should not take the pointer is
    // laid over earlier ones that should. If hidden or plain nodes were not skipped, Hidden and
    // Decor would hide Back and Front from the pointer at every point.
    UiHitTest() {
        UiNode& r = ui.root();
        // An image takes the pointer when this flag is set. A button, slider or drag surface takes
        // it without the flag, and without any image, as the nodes below show.
        box(r, "Back", 0, 0, 400, 400).setImage({1, 1, 1, 1}).raycastTarget = true;
        box(*ui.find("Back"), "Inner", 50, 50, 100, 100).drag.emplace();
        box(r, "Front", 300, 300, 200, 200).setButton({});
        UiNode& hidden = box(r, "Hidden", 0, 0, 1280, 720);
        hidden.setButton({});
        hidden.setActive(false);
        box(r, "Decor", 0, 0, 1280, 720).setImage({0, 0, 0, 0.5f});  // not a target
        UiNode& group = box(r, "Group", 600, 100, 200, 100);         // no content of its own
        box(group, "Knob", 0, 0, 50, 50).slider.emplace();
        // Under covers x 600 to 700 and Over x 650 to 750, both at y 160 to 200. At (610, 170)
        // just Under is there; at (680, 170) both are, and the later sibling wins.
        box(group, "Under", 0, 60, 100, 40).setButton({});
        box(group, "Over", 50, 60, 100, 40).setButton({});
        UiNode& off = box(group, "Off", 100, 0, 100, 100);
        // Hides the parent while the child's own flag stays on, so the hit test must take
        // ancestors into account when it reaches (720, 120).
        off.setActive(false);
        box(off, "OffChild", 0, 0, 50, 50).setButton({});
    }
    Ui ui;
};

TEST_F(UiHitTest, PicksTheTopmostShownTarget) {
    struct Case {
        Vec2 point;
        const char* expected;  // null: nothing takes the pointer there
    };
    const Case cases[] = {
        {{10, 10}, "Back"},     {{350, 350}, "Front"},  // a later sibling is above
        {{100, 100}, "Inner"},                          // a child is above its parent
        {{250, 350}, "Back"},   {{620, 120}, "Knob"},
        {{720, 120}, nullptr},                         // under a hidden parent
        {{680, 120}, nullptr},                         // inside a group that takes nothing itself
        {{610, 170}, "Under"},  {{680, 170}, "Over"},  // siblings deeper in the tree
        {{1000, 600}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        UiNode* hit = ui.hitTest(c.point);
        if (!c.expected) {
            // The name is streamed after a failed comparison and not otherwise, so `hit` is not
            // null when it is read.
            EXPECT_EQ(hit, nullptr) << hit->name();
        } else {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->name(), c.expected);
        }
    }
}

// The point (350, 350) lies in both Back and Front, and raising Back reverses who wins there.
// Inner still wins over Back because the subtree moves as a whole.
TEST_F(UiHitTest, MoveToFrontRaisesANode) {
    ui.find("Back")->moveToFront();
    ASSERT_NE(ui.hitTest({350, 350}), nullptr);
    EXPECT_EQ(ui.hitTest({350, 350})->name(), "Back");
    EXPECT_EQ(ui.hitTest({100, 100})->name(), "Inner");
}

// ---- Buttons ----

// On the button, away from it, and on the gauge covering its right end.
constexpr Vec2 kIn{150, 150}, kOut{600, 600}, kCovered{275, 150};

class UiButtonTest : public ::testing::Test {
  protected:
    // Fire covers x 100 to 300 and Cover x 250 to 300, at the same height, so `kCovered` is inside
    // the button's rectangle and yet belongs to Cover. Creating Cover second is what puts it on
    // top.
    UiButtonTest() {
        fire = &box(ui.root(), "Fire", 100, 100, 200, 100);
        fire->setImage({1, 1, 1, 1});
        fire->setButton(counting(clicks));
        // A gauge drawn over the right end of the button takes that part of it.
        box(ui.root(), "Cover", 250, 100, 50, 100).setImage({1, 1, 1, 1}).raycastTarget = true;
    }
    Ui ui;
    UiNode* fire;
    int clicks = 0;
};

// The pointer calls return whether the UI took the event, which tells the caller whether the scene
// below may have it. The click belongs to the release, so a press can still be abandoned.
TEST_F(UiButtonTest, ClickComesOnRelease) {
    EXPECT_TRUE(ui.pointerDown(kIn));
    EXPECT_EQ(ui.pressedNode(), fire);
    EXPECT_TRUE(ui.pointerHeld());
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ui.pointerUp(kIn));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui.pointerHeld());
    EXPECT_FALSE(ui.pointerUp(kIn));  // nothing held any more
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui.pointerDown(kOut));
    // The press at `kOut` hit nothing, so a later drag has no owner, even though it passes over
    // the button.
    EXPECT_FALSE(ui.pointerDrag(kIn));
}

enum class Act { Down, Drag, Up, Disable, Hide };
// The point matters to Down, Drag and Up; Disable and Hide ignore it, which is why it has a
// default.
struct Step {
    Act act;
    Vec2 point{0, 0};
};
struct ClickCase {
    const char* name;
    std::vector<Step> steps;
    int clicks;
};

// `UiButtonTest` already derives from `testing::Test`, so the parameter comes in through
// `WithParamInterface`. `TestWithParam` would add a second `Test` base.
class UiButtonClicks : public UiButtonTest, public ::testing::WithParamInterface<ClickCase> {};

// Replays the steps on a new fixture and judges just the end state. The return values are left to
// the other tests.
TEST_P(UiButtonClicks, ClicksOnlyWhenReleasedOverAnInteractableButton) {
    for (const Step& s : GetParam().steps) {
        switch (s.act) {
            case Act::Down:
                ui.pointerDown(s.point);
                break;
            case Act::Drag:
                ui.pointerDrag(s.point);
                break;
            case Act::Up:
                ui.pointerUp(s.point);
                break;
            case Act::Disable:
                fire->button->interactable = false;
                break;
            case Act::Hide:
                fire->setActive(false);
                break;
        }
    }
    EXPECT_EQ(clicks, GetParam().clicks);
    // However the press ended, whether by click, release elsewhere, disabling or hiding, the
    // pressed look must not stay behind.
    EXPECT_FALSE(fire->button->pressed);
}

// A click needs both ends of the gesture on the button: DraggedOffAndBack counts because the path
// between does not matter, while PressedElsewhere shows that a release over the button is not
// enough. Interactability and visibility are judged again at the release, as the two DuringPress
// cases show.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiButtonClicks,
    ::testing::Values(
        ClickCase{"ReleasedOver", {{Act::Down, kIn}, {Act::Up, kIn}}, 1},
        ClickCase{"ReleasedElsewhere", {{Act::Down, kIn}, {Act::Up, kOut}}, 0},
        ClickCase{"DraggedOffAndBack",
                  {{Act::Down, kIn}, {Act::Drag, kOut}, {Act::Drag, kIn}, {Act::Up, kIn}},
                  1},
        ClickCase{"ReleasedOverWhatCoversIt", {{Act::Down, kIn}, {Act::Up, kCovered}}, 0},
        ClickCase{"PressedElsewhere", {{Act::Down, kOut}, {Act::Up, kIn}}, 0},
        ClickCase{"PressedOnTheCover", {{Act::Down, kCovered}, {Act::Up, kIn}}, 0},
        ClickCase{"DisabledBeforePress", {{Act::Disable}, {Act::Down, kIn}, {Act::Up, kIn}}, 0},
        ClickCase{"DisabledDuringPress", {{Act::Down, kIn}, {Act::Disable}, {Act::Up, kIn}}, 0},
        ClickCase{"HiddenDuringPress", {{Act::Down, kIn}, {Act::Hide}, {Act::Up, kIn}}, 0},
        ClickCase{"HiddenBeforePress", {{Act::Hide}, {Act::Down, kIn}, {Act::Up, kIn}}, 0},
        // A lost release: the first press ends without a click, the second one counts.
        ClickCase{"PressedTwice", {{Act::Down, kIn}, {Act::Down, kIn}, {Act::Up, kIn}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Owning the press and looking pressed are separate. The button keeps the press until the release,
// while its look follows whether the pointer is over it, and the covered part counts as outside.
TEST_F(UiButtonTest, PressedLookOnlyWhilePointerIsOver) {
    ui.pointerDown(kIn);
    EXPECT_TRUE(fire->button->pressed);
    EXPECT_TRUE(ui.pointerDrag(kOut));  // the press is still the button's
    EXPECT_FALSE(fire->button->pressed);
    ui.pointerDrag(kCovered);
    EXPECT_FALSE(fire->button->pressed);
    ui.pointerDrag({120, 110});
    EXPECT_TRUE(fire->button->pressed);
    ui.pointerUp(kOut);
    EXPECT_FALSE(fire->button->pressed);
    EXPECT_EQ(clicks, 0);
}

// Hover is worked out from the last resting position and the current state of the tree. That is
// why the final check expects null right after `interactable` is cleared, with no new
// `pointerHover` in between.
TEST_F(UiButtonTest, HoverFollowsARestingMouseOverAnInteractableButton) {
    EXPECT_EQ(ui.hovered(), nullptr) << "no mouse seen yet";
    ui.pointerHover(kIn);
    EXPECT_EQ(ui.hovered(), fire);
    ui.pointerHover({120, 120});  // on the face, still the button
    EXPECT_EQ(ui.hovered(), fire);
    ui.pointerHover(kCovered);
    EXPECT_EQ(ui.hovered(), nullptr) << "the gauge over it takes that part";
    ui.pointerHover(kOut);
    EXPECT_EQ(ui.hovered(), nullptr);
    ui.pointerHover(kIn);
    ui.pointerDown(kIn);
    EXPECT_EQ(ui.hovered(), nullptr) << "held down it shows pressed, not hovered";
    ui.pointerUp(kIn);
    // `pointerUp` is enough to bring the hover back; no further mouse movement is needed.
    EXPECT_EQ(ui.hovered(), fire) << "released where it was pressed, the mouse rests on it";
    ui.pointerLeft();
    EXPECT_EQ(ui.hovered(), nullptr) << "the mouse left the window";
    ui.pointerHover(kIn);
    fire->button->interactable = false;
    EXPECT_EQ(ui.hovered(), nullptr) << "a disabled button does not light up";
}

// The press is still reported as taken, so a click on a greyed-out button does not fall through to
// the scene behind it.
TEST_F(UiButtonTest, DisabledButtonSwallowsThePressWithoutLookingPressed) {
    fire->button->interactable = false;
    EXPECT_TRUE(ui.pointerDown(kIn));
    EXPECT_FALSE(fire->button->pressed);
    ui.pointerDrag(kIn);
    EXPECT_FALSE(fire->button->pressed);
    EXPECT_TRUE(ui.pointerUp(kIn));
    EXPECT_EQ(clicks, 0);
}

// The drag after hiding finds its owner gone from view and drops the press for good. Showing the
// button again does not revive it, so the late release is neither taken nor counted as a click.
TEST_F(UiButtonTest, HiddenDuringPressGetsNothingMore) {
    ui.pointerDown(kIn);
    fire->setActive(false);
    EXPECT_FALSE(ui.pointerDrag(kIn));
    EXPECT_FALSE(fire->button->pressed);
    EXPECT_FALSE(ui.pointerHeld());
    fire->setActive(true);
    EXPECT_FALSE(ui.pointerUp(kIn));
    EXPECT_EQ(clicks, 0);
}

// `forget` drops the press when the held node lies inside the given tree, at any depth, and leaves
// it alone otherwise. Dropping also clears the pressed look and makes no click.
TEST_F(UiButtonTest, ForgettingATreeDropsThePressInsideIt) {
    UiNode& other = box(ui.root(), "Other", 700, 100, 50, 50);
    ui.pointerDown(kIn);
    ui.forget(other);  // unrelated: the press stays
    EXPECT_EQ(ui.pressedNode(), fire);
    ui.forget(ui.root());
    EXPECT_EQ(ui.pressedNode(), nullptr);
    EXPECT_FALSE(fire->button->pressed);
    EXPECT_FALSE(ui.pointerUp(kIn));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiButtonTest, TargetImagesBlockWhatIsBelow) {
    // The cover swallows the press: no control hears it, the scene must not either.
    EXPECT_TRUE(ui.pointerDown(kCovered));
    // Neither Cover nor its parent has a control, so the image node itself becomes the owner. It
    // then keeps the press while the pointer moves over the button, which stays unpressed.
    EXPECT_EQ(ui.pressedNode()->name(), "Cover");
    EXPECT_FALSE(fire->button->pressed);
    EXPECT_TRUE(ui.pointerDrag(kIn));
    EXPECT_FALSE(fire->button->pressed);
    EXPECT_TRUE(ui.pointerUp(kIn));
    EXPECT_EQ(clicks, 0);

    // A plain picture over the button is not a target: the button below takes the press.
    box(ui.root(), "Shine", 100, 100, 100, 100).setImage({1, 1, 1, 0.3f});
    EXPECT_TRUE(ui.pointerDown(kIn));
    EXPECT_TRUE(ui.pointerUp(kIn));
    EXPECT_EQ(clicks, 1);
}

// The hit test returns the deepest node, here the icon, but the press goes up to the nearest
// ancestor with a control. The same climb applies when judging whether the pointer is still over
// the button, so a release on the icon is a click.
TEST_F(UiButtonTest, PressOnATargetIconBelongsToItsButton) {
    UiNode& icon = box(*fire, "Icon", 10, 10, 40, 40);
    icon.setImage({1, 1, 1, 1}).raycastTarget = true;
    const Vec2 onIcon{120, 120};
    ASSERT_EQ(ui.hitTest(onIcon), &icon);
    EXPECT_TRUE(ui.pointerDown(onIcon));
    EXPECT_EQ(ui.pressedNode(), fire);
    EXPECT_TRUE(fire->button->pressed);
    ui.pointerDrag(kIn);  // off the icon, still on the button
    EXPECT_TRUE(fire->button->pressed);
    ui.pointerUp(onIcon);
    EXPECT_EQ(clicks, 1);
}

// ---- Sliders ----

struct SliderCase {
    // The drag target is a canvas position and may lie off the slider; `value` is what the slider
    // must hold after the drag and after the release.
    const char* name;
    bool vertical, wholeNumbers;
    Vec2 dragTo;
    double value;
};

class UiSliderTest : public ::testing::Test {
  protected:
    // Horizontal: (100, 100) 200 wide, 20 high. Vertical: 20 wide, 200 high. Range 10..20.
    UiNode& makeSlider(bool vertical, bool wholeNumbers = false) {
        // Both shapes start at (100, 100) and are 200 units long on the axis in use, so 20 units
        // of pointer travel make one unit of value.
        UiNode& n = vertical ? box(ui.root(), "Depth", 100, 100, 20, 200)
                             : box(ui.root(), "Speed", 100, 100, 200, 20);
        tf::UiSlider& s = n.slider.emplace();
        // The fields are written directly, not through pointer input, so `changes` is still 0 when
        // the slider is handed to a test.
        s.min = 10;
        s.max = 20;
        s.value = 10;
        s.vertical = vertical;
        s.wholeNumbers = wholeNumbers;
        s.onChange = counting(changes);
        return n;
    }
    Ui ui;
    int changes = 0;
};

class UiSliderDrag : public UiSliderTest, public ::testing::WithParamInterface<SliderCase> {};

// The value is min plus the range times the fraction along the slider: x = 150 gives 10 + 10 * 50
// / 200 = 12.5. The press already moves the value to the pointer, with no drag needed, and the
// other axis has no influence.
TEST_P(UiSliderDrag, ValueFollowsThePointerAlongTheSlider) {
    const SliderCase& c = GetParam();
    UiNode& n = makeSlider(c.vertical, c.wholeNumbers);
    // Pressed at the middle, then dragged.
    ASSERT_TRUE(ui.pointerDown(c.vertical ? Vec2{110, 200} : Vec2{200, 110}));
    EXPECT_DOUBLE_EQ(n.slider->value, 15);
    EXPECT_TRUE(ui.pointerDrag(c.dragTo));
    EXPECT_DOUBLE_EQ(n.slider->value, c.value);
    ui.pointerUp(c.dragTo);
    EXPECT_DOUBLE_EQ(n.slider->value, c.value);  // the release leaves it where it was
}

// Whole numbers go to the nearest: x = 157 maps to 12.85 and becomes 13, x = 147 maps to 12.35 and
// becomes 12. Positions before the start or past the end clamp to 10 or 20 while the drag goes on.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiSliderDrag,
    ::testing::Values(SliderCase{"Quarter", false, false, {150, 110}, 12.5},
                      SliderCase{"OffTheSliderVertically", false, false, {150, 500}, 12.5},
                      SliderCase{"BelowTheStart", false, false, {50, 110}, 10},
                      SliderCase{"PastTheEnd", false, false, {400, 110}, 20},
                      SliderCase{"WholeNumbers", false, true, {157, 110}, 13},
                      SliderCase{"WholeNumbersRoundDown", false, true, {147, 110}, 12},
                      SliderCase{"VerticalUsesHeight", true, false, {110, 150}, 12.5},
                      SliderCase{"VerticalIgnoresX", true, false, {900, 250}, 17.5},
                      SliderCase{"VerticalPastTheTop", true, false, {110, 350}, 20}),
    [](const auto& info) { return std::string(info.param.name); });

// The comparison is made on the final value, after clamping and rounding. x = 151 maps to 12.55,
// which is 13 again, and both 500 and 600 clamp to 20, so movement alone does not notify.
TEST_F(UiSliderTest, OnChangeOnlyWhenTheValueChanges) {
    UiNode& n = makeSlider(false, true);
    ui.pointerDown({150, 110});  // 12.5 rounds to 13
    EXPECT_DOUBLE_EQ(n.slider->value, 13);
    EXPECT_EQ(changes, 1);
    ui.pointerDrag({151, 115});  // still 13
    EXPECT_EQ(changes, 1);
    ui.pointerDrag({200, 110});
    EXPECT_EQ(changes, 2);
    ui.pointerDrag({500, 110});
    ui.pointerDrag({600, 110});  // held at the end
    EXPECT_DOUBLE_EQ(n.slider->value, 20);
    EXPECT_EQ(changes, 3);
    ui.pointerUp({600, 110});
    EXPECT_EQ(changes, 3);

    // Pressing at the value it already has is no change either.
    ui.pointerDown({299, 110});
    // x = 299 maps to 19.95 and rounds to 20, the value it already has.
    EXPECT_EQ(changes, 3);
}

// As with a disabled button, the press is taken and then has no effect, so it does not reach
// whatever lies below.
TEST_F(UiSliderTest, NotInteractableKeepsItsValue) {
    UiNode& n = makeSlider(false);
    n.slider->interactable = false;
    EXPECT_TRUE(ui.pointerDown({250, 110}));
    ui.pointerDrag({280, 110});
    ui.pointerUp({280, 110});
    EXPECT_DOUBLE_EQ(n.slider->value, 10);
    EXPECT_EQ(changes, 0);
}

// Setting a value from code applies the same limits as a drag but stays silent, so code that
// answers `onChange` can call it without setting off another notification. Rounding is to the
// nearest on both sides of zero, so -2.6 becomes -3 and not -2.
TEST_F(UiSliderTest, SetValueClampsAndRoundsWithoutNotifying) {
    struct Case {
        double min, max;
        bool whole;
        double input, expected;
    };
    const Case cases[] = {
        {0, 1, false, 0.25, 0.25}, {0, 1, false, 1.5, 1}, {0, 1, false, -2, 0},
        {0, 10, true, 3.4, 3},     {0, 10, true, 3.6, 4}, {0, 10, true, 12.7, 10},
        {-5, 5, true, -2.6, -3},   {-5, 5, true, -9, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " <- " << c.input);
        tf::UiSlider s;
        s.min = c.min;
        s.max = c.max;
        s.wholeNumbers = c.whole;
        s.onChange = counting(changes);
        s.setValue(c.input);
        EXPECT_DOUBLE_EQ(s.value, c.expected);
    }
    EXPECT_EQ(changes, 0);

    tf::UiSlider s;
    s.setValue(0.75);
    // A NaN must leave the old value standing. Comparisons with NaN are false, so plain clamping
    // could let it through.
    s.setValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(s.value, 0.75);
}

// ---- Drag surfaces ----

class UiDragTest : public ::testing::Test {
  protected:
    // The "-op" entries carry a default event, because an operation binding receives no arguments.
    // Tests that read `e` have to pick the entries without that suffix.
    struct Seen {
        std::string what;
        PointerEvent e;
    };
    UiDragTest() {
        // Makes screen and canvas coordinates differ, so an event that mixes up the two is caught.
        ui.setScreenSize({2560, 1440});  // two pixels per canvas unit
        chart = &box(ui.root(), "Chart", 100, 100, 300, 300);
        tf::UiDrag& d = chart->drag.emplace();
        // Each phase has both an event callback and a binding, and all of them write to one log,
        // so the log also shows which of the two runs first.
        d.onPress = [this](const PointerEvent& e) { seen.push_back({"press", e}); };
        d.onDrag = [this](const PointerEvent& e) { seen.push_back({"drag", e}); };
        d.onRelease = [this](const PointerEvent& e) { seen.push_back({"release", e}); };
        d.press.function = [this] { seen.push_back({"press-op", {}}); };
        d.drag.function = [this] { seen.push_back({"drag-op", {}}); };
        d.release.function = [this] { seen.push_back({"release-op", {}}); };
    }
    std::vector<std::string> kinds() const {
        std::vector<std::string> k;
        for (const Seen& s : seen) k.push_back(s.what);
        return k;
    }
    Ui ui;
    UiNode* chart;
    std::vector<Seen> seen;
};

// Delta is the movement since the previous event, not since the press: the second drag goes from
// (115, 112) to (500, 500), which is (385, 388). The press position stays fixed throughout.
TEST_F(UiDragTest, PressDragReleaseWithDeltas) {
    EXPECT_TRUE(ui.pointerDown({110, 110}));
    EXPECT_TRUE(chart->drag->dragging);
    EXPECT_TRUE(ui.pointerDrag({115, 112}));
    EXPECT_TRUE(ui.pointerDrag({500, 500}));  // past the edge: the drag goes on
    EXPECT_TRUE(ui.pointerUp({495, 498}));
    EXPECT_FALSE(chart->drag->dragging);

    EXPECT_EQ(kinds(), (std::vector<std::string>{"press", "press-op", "drag", "drag-op", "drag",
                                                 "drag-op", "release", "release-op"}));
    // The even log entries are the events and the odd ones the bindings, hence the indices 0, 2, 4
    // and 6.
    struct Expect {
        std::size_t index;
        Vec2 position, delta;
    };
    for (const Expect& x : {Expect{0, {110, 110}, {0, 0}}, Expect{2, {115, 112}, {5, 2}},
                            Expect{4, {500, 500}, {385, 388}}, Expect{6, {495, 498}, {-5, -2}}}) {
        SCOPED_TRACE(seen[x.index].what);
        const PointerEvent& e = seen[x.index].e;
        expectVec(e.position, x.position);
        expectVec(e.delta, x.delta);
        expectVec(e.pressPosition, {110, 110});
        // The event is given in canvas units and the scale is 2, so the screen position is twice
        // the canvas one.
        expectVec(e.screen, x.position * 2.0);
    }
    EXPECT_FALSE(ui.pointerDrag({10, 10}));  // the press is over
    EXPECT_EQ(seen.size(), 8u);
}

// A hidden surface gets no release callback either, whether the first thing to arrive after hiding
// is a drag or the release. Both routes must also clear `dragging` and the held node.
TEST_F(UiDragTest, HiddenMidDragHearsNothingMore) {
    for (bool dragFirst : {true, false}) {
        SCOPED_TRACE(dragFirst ? "dragged after hiding" : "released after hiding");
        // Undoes the hiding left over from the first pass, as both passes share one fixture.
        chart->setActive(true);
        ui.pointerDown({110, 110});
        // Removes the entries of the press itself, so the empty check covers what came after the
        // hiding.
        seen.clear();
        chart->setActive(false);
        if (dragFirst) {
            EXPECT_FALSE(ui.pointerDrag({120, 120}));
        }
        EXPECT_FALSE(ui.pointerUp({130, 130}));
        EXPECT_TRUE(seen.empty());
        EXPECT_FALSE(chart->drag->dragging);
        EXPECT_FALSE(ui.pointerHeld());
    }
}

// When a release has been lost, the new press first ends the old drag properly, so each press the
// surface hears is paired with a release. Positions then start afresh: the next delta is (10, 5)
// from (200, 200).
TEST_F(UiDragTest, ASecondPressReleasesTheFirstDrag) {
    ui.pointerDown({110, 110});
    ui.pointerDown({200, 200});
    EXPECT_EQ(kinds(), (std::vector<std::string>{"press", "press-op", "release", "release-op",
                                                 "press", "press-op"}));
    expectVec(seen[4].e.pressPosition, {200, 200});
    ui.pointerDrag({210, 205});
    expectVec(seen.back().e.delta, {0, 0});  // the drag-op entry carries no event
    expectVec(seen[seen.size() - 2].e.delta, {10, 5});
}

// ---- Calls ----

TEST(UiCall, FunctionsAndEmptyBindings) {
    Ui ui;
    int n = 0;
    EXPECT_TRUE(ui.call(counting(n)));
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(ui.call(OperationBinding{}));
    OperationBinding noObject;
    noObject.operation = "fire";
    EXPECT_FALSE(ui.call(noObject));
}

// Two scripts on one object that share an operation name, the way the helm and the periscope
// both answer "raise".
struct Helm : tf::Script<Helm> {
    // The text a binding's `className` is matched against; the binding knows the script by this
    // name and not by its C++ type.
    static constexpr std::string_view kClassName = "Helm";
    static std::span<const tf::Operation<Helm>> operations() {
        // The array is static because the returned span does not own its elements; a local array
        // would be gone once the function returns.
        static const tf::Operation<Helm> ops[] = {{"raise", &Helm::raise}, {"steer", &Helm::steer}};
        return ops;
    }
    void raise() { log->push_back("Helm.raise"); }
    void steer() { log->push_back("Helm.steer"); }
    // Must be set before an operation runs. The fixture does so as soon as the script is added.
    std::vector<std::string>* log = nullptr;
};

// Shares "raise" with `Helm` and adds "lower", which `Helm` lacks, so a lookup can be tested both
// for choosing between scripts and for passing one over.
struct Periscope : tf::Script<Periscope> {
    static constexpr std::string_view kClassName = "Periscope";
    static std::span<const tf::Operation<Periscope>> operations() {
        static const tf::Operation<Periscope> ops[] = {{"raise", &Periscope::raise},
                                                       {"lower", &Periscope::lower}};
        return ops;
    }
    void raise() { log->push_back("Periscope.raise"); }
    void lower() { log->push_back("Periscope.lower"); }
    std::vector<std::string>* log = nullptr;
};

class UiCallWorld : public ::testing::Test {
  protected:
    // Helm is added before Periscope, and a binding without a class name takes the first script
    // that has the operation. Swapping the two lines would change who answers a bare "raise".
    UiCallWorld() : object(world.create("ScriptObject")) {
        object.add<Helm>().log = &log;
        object.add<Periscope>().log = &log;
    }
    OperationBinding bind(std::string className, std::string operation) {
        OperationBinding b;
        b.object = &object;
        b.className = std::move(className);
        b.operation = std::move(operation);
        return b;
    }
    // Has to stay declared before `object`: members are initialised in this order, and the
    // reference is bound to something the world creates.
    tf::World world;
    tf::GameObject& object;
    std::vector<std::string> log;
};

// A class name narrows the search to that script, with no falling back to another: Helm with
// "lower" fails although Periscope could answer. With an empty name the scripts are tried in the
// order they were added.
TEST_F(UiCallWorld, FindsTheScriptByClassAndOperation) {
    struct Case {
        const char* className;
        const char* operation;
        bool called;
        const char* heard;  // the one call expected, or null
    };
    const Case cases[] = {
        {"Periscope", "raise", true, "Periscope.raise"},
        {"Helm", "raise", true, "Helm.raise"},
        {"", "raise", true, "Helm.raise"},       // the first script that has it
        {"", "lower", true, "Periscope.lower"},  // the helm has none: the next one
        {"Helm", "lower", false, nullptr},       // the named class lacks it
        {"Rudder", "raise", false, nullptr},     //
        {"", "flood", false, nullptr},           //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.className << "." << c.operation);
        log.clear();
        EXPECT_EQ(world.ui().call(bind(c.className, c.operation)), c.called);
        if (c.heard)
            EXPECT_EQ(log, std::vector<std::string>{c.heard});
        else
            EXPECT_TRUE(log.empty());
    }
}

// Whether a button works depends on its UI node being shown. The object that holds the script may
// be inactive and is still called.
TEST_F(UiCallWorld, ButtonCallsItsScriptEvenOnAHiddenObject) {
    Ui& ui = world.ui();
    box(ui.root(), "Up", 100, 100, 100, 50).setButton(bind("Periscope", "raise"));
    object.setActive(false);  // the button's own node is what must be shown
    ui.pointerDown({150, 120});
    ui.pointerUp({150, 120});
    EXPECT_EQ(log, std::vector<std::string>{"Periscope.raise"});
}

TEST_F(UiCallWorld, DestroyedObjectIsNotCalled) {
    Ui& ui = world.ui();
    box(ui.root(), "Up", 100, 100, 100, 50).setButton(bind("Periscope", "raise"));
    // Made while the object is alive, so that it is the destruction, and not an empty binding,
    // that makes the call fail.
    const OperationBinding b = bind("", "raise");
    // The button and `b` still hold bindings to the object after this, and calling through either
    // must come to nothing.
    world.destroy(&object);
    EXPECT_FALSE(ui.call(b));
    EXPECT_TRUE(ui.pointerDown({150, 120}));
    EXPECT_TRUE(ui.pointerUp({150, 120}));  // the button still takes the pointer
    EXPECT_TRUE(log.empty());
}

}  // namespace
