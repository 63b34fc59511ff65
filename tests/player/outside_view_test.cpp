// The outside camera as the player handles it: B zooms it, dragging up raises it, it goes down
// with a diving boat, and the boat stays clear of the interface at every window size. And the
// tower refused under water says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/menu_script.hpp"
#include "engine/physics.hpp"
#include "helm_world.hpp"
#include "player/helm_texts.hpp"

namespace tf::test {
namespace {

using BM = ButtonManager;

TEST(OutsideView, BZoomsTheOutsideCameraWithoutTheBinocularsThatBelongToTheTower) {
    HelmWorld h(2, Vec3(0, -0.47, 0));
    h.steps(1);
    ASSERT_TRUE(h.bm->aroundView);
    h.world->keys().press("B", h.world->ui());
    EXPECT_DOUBLE_EQ(h.fieldOfView(), 8);
    EXPECT_FALSE(h.bm->binoklePan->activeInHierarchy());
    EXPECT_TRUE(h.bm->aroundView);
    h.world->keys().press("B", h.world->ui());
    EXPECT_DOUBLE_EQ(h.fieldOfView(), 60);

    // Zoomed when the view is left, the outside view comes back unzoomed.
    h.world->keys().press("B", h.world->ui());
    h.bm->buttonPeriscope();
    h.world->keys().press("B", h.world->ui());  // nothing in the periscope
    EXPECT_DOUBLE_EQ(h.fieldOfView(), 15);
    EXPECT_FALSE(h.bm->binoklePan->activeInHierarchy());
    h.bm->buttonAroundCam();
    EXPECT_DOUBLE_EQ(h.fieldOfView(), 60);

    // In the tower B is the binoculars, overlay and all.
    h.bm->buttonRubka();
    h.world->keys().press("B", h.world->ui());
    EXPECT_DOUBLE_EQ(h.fieldOfView(), 8);
    EXPECT_TRUE(h.bm->binoklePan->activeInHierarchy());
    EXPECT_FLOAT_EQ(h.bm->speedRealX, 16);
    h.world->keys().press("B", h.world->ui());
    EXPECT_DOUBLE_EQ(h.fieldOfView(), 60);
    EXPECT_FALSE(h.bm->binoklePan->activeInHierarchy());
}

struct RefusalCase {
    int lng;
    const char* expect;
};

class TowerRefused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TowerRefused, SaysWhyInThePlayersLanguage) {
    const RefusalCase& c = GetParam();
    HelmWorld h(2, Vec3(0, -3, 0));
    MenuScript::lng = c.lng;
    BM::targetDept = -3;
    h.steps(1);
    h.bm->buttonRubka();
    EXPECT_TRUE(h.bm->aroundView);
    EXPECT_EQ(h.messageText(), c.expect);
    EXPECT_TRUE(h.bm->messageShowing());
    MenuScript::lng = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TowerRefused,
    ::testing::Values(RefusalCase{0, "The tower is under water: surface first!"},
                      RefusalCase{1, "Рубка под водой: сначала всплывите!"},
                      RefusalCase{2, "A torre está debaixo de água: emerja primeiro!"},
                      RefusalCase{3, "Le kiosque est sous l'eau : faites d'abord surface !"},
                      RefusalCase{4, "La torretta è sott'acqua: prima emergete!"}));

TEST(OutsideView, TheTowerOnTheSurfaceSaysNothing) {
    HelmWorld h(2, Vec3(0, -0.47, 0));
    h.steps(1);
    h.bm->buttonRubka();
    EXPECT_FALSE(h.bm->aroundView);
    EXPECT_FALSE(h.bm->messageShowing());
}

TEST(OutsideView, DraggingUpRaisesTheCameraAndDownLowersIt) {
    HelmWorld h(2, Vec3(0, -0.47, 0));
    h.steps(2);  // the camera's distance to the boat is measured
    Ui& ui = h.world->ui();
    auto drag = [&](double y) {
        ui.pointerDrag({640, y});
        h.bm->rotateCam();
    };
    ui.pointerDown({640, 300});
    h.bm->rotateCam();
    const double start = h.bm->cam->position().y;
    for (int i = 1; i <= 5; ++i) drag(300 + 10 * i);  // up the screen
    const double raised = h.bm->cam->position().y;
    EXPECT_GT(raised, start + 0.5);
    for (int i = 1; i <= 10; ++i) drag(350 - 10 * i);  // down again
    EXPECT_LT(h.bm->cam->position().y, raised - 1.0);
    // A level drag only turns the camera round the boat: its height stays.
    const double level = h.bm->cam->position().y;
    ui.pointerDrag({700, 250});
    h.bm->rotateCam();
    EXPECT_DOUBLE_EQ(h.bm->cam->position().y, level);
    ui.pointerUp({700, 250});
}

// Every shown, drawn interface node of the helm the point is under (the full-screen drag
// areas and overlays, which show the scene through, aside).
std::vector<std::string> nodesOver(const HelmWorld& h, Vec2 screenPoint) {
    std::vector<std::string> over;
    const Ui& ui = h.world->ui();
    const Vec2 canvas = ui.canvasSize();
    const Vec2 p = ui.screenToCanvas(screenPoint);
    std::vector<const UiNode*> stack{&ui.root()};
    while (!stack.empty()) {
        const UiNode* n = stack.back();
        stack.pop_back();
        if (!n->activeSelf()) continue;
        for (const auto& c : n->children()) stack.push_back(c.get());
        if (!n->image || n->image->colour.a < 0.05f) continue;
        const Rect r = n->rect();
        if (r.w >= canvas.x * 0.9 && r.h >= canvas.y * 0.9) continue;
        if (p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h)
            over.push_back(n->name());
    }
    return over;
}

struct ScreenCase {
    const char* name;
    Vec2 size;
};

class BoatInThePicture : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(BoatInThePicture, NeverUnderTheInterfaceWhereverTheCameraIs) {
    HelmWorld h(2, Vec3(0, -0.47, 0));
    h.world->setScreenSize(GetParam().size);
    h.steps(2);
    const Vec2 size = GetParam().size;
    auto check = [&](const char* where) {
        const Vec3 s = h.bm->cam->get<Camera>()->worldToScreenPoint(h.boat->position());
        ASSERT_GT(s.z, 0) << where << ": the boat is behind the camera";
        EXPECT_GT(s.x, 0) << where;
        EXPECT_LT(s.x, size.x) << where;
        EXPECT_GT(s.y, size.y * 0.25) << where;
        EXPECT_LT(s.y, size.y * 0.75) << where;
        const auto over = nodesOver(h, {s.x, s.y});
        EXPECT_TRUE(over.empty()) << where << ": under " << over.front();
    };
    check("as placed");
    Ui& ui = h.world->ui();
    ui.pointerDown({640, 300});
    h.bm->rotateCam();
    for (int i = 1; i <= 60; ++i) {  // as high as it goes, turning as it climbs
        ui.pointerDrag({640.0 + 3 * i, 300.0 + 4 * i});
        h.bm->rotateCam();
    }
    h.steps(1);
    check("raised");
    for (int i = 1; i <= 120; ++i) {  // as low as it goes
        ui.pointerDrag({820.0 - 3 * i, 540.0 - 4 * i});
        h.bm->rotateCam();
    }
    h.steps(1);
    check("lowered");
    ui.pointerUp({460, 60});
    h.world->keys().press("B", h.world->ui());
    h.steps(1);
    check("zoomed");
}

INSTANTIATE_TEST_SUITE_P(Windows, BoatInThePicture,
                         ::testing::Values(ScreenCase{"small4to3", {800, 600}},
                                           ScreenCase{"hd16to9", {1280, 720}},
                                           ScreenCase{"wide16to10", {1680, 1050}},
                                           ScreenCase{"fullHd", {1920, 1080}},
                                           ScreenCase{"large", {2560, 1440}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OutsideView, TheCameraGoesDownWithADivingBoat) {
    HelmWorld h(2, Vec3(0, -0.47, 0));
    h.steps(2);
    const double above = h.bm->cam->position().y;
    EXPECT_GT(above, 0);
    h.bm->targetDept10();  // open water: accepted
    ASSERT_FLOAT_EQ(BM::targetDept, -10);
    h.world->advance(240);
    ASSERT_LT(h.boat->position().y, -8);
    const double below = h.bm->cam->position().y;
    // The camera keeps its height over the boat: it went down as far as she did.
    EXPECT_NEAR(below - h.boat->position().y, above - (-0.47), 0.6);
    EXPECT_TRUE(BM::DownCamWater);
    const Vec3 s = h.bm->cam->get<Camera>()->worldToScreenPoint(h.boat->position());
    EXPECT_GT(s.z, 0);
    EXPECT_GT(s.y, 720 * 0.25);
    EXPECT_LT(s.y, 720 * 0.75);
    // And up again with her when she surfaces, stopping clear of the surface band.
    h.bm->targetDept0();
    h.world->advance(240);
    EXPECT_NEAR(h.bm->cam->position().y - h.boat->position().y, above - (-0.47), 0.6);
    EXPECT_FALSE(BM::DownCamWater);
}

}  // namespace
}  // namespace tf::test
