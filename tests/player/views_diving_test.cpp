// The views and their refusals, the tower look, binoculars, the underwater switch, and the
// depth buttons with their sounding.
#include <gtest/gtest.h>

#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "helm_world.hpp"

namespace tf::test {
namespace {

using BM = ButtonManager;

// Each button is pressed in turn, and the checks cover what has to change with it: the touch
// panel, the camera's parent, the lens and the camera's collider. The panel of the view being left
// is checked too, since two panels left active would overlap.
TEST(Views, EachViewShowsItsOwnControlsAndLens) {
    HelmWorld h(2, Vec3(0, -0.47, 0));
    h.steps(1);
    EXPECT_TRUE(h.bm->aroundView);
    EXPECT_TRUE(h.bm->touchAround->activeSelf());
    EXPECT_DOUBLE_EQ(h.fieldOfView(), 60);
    EXPECT_TRUE(h.bm->cam->get<Collider>()->enabled());

    h.bm->buttonRubka();
    EXPECT_FALSE(h.bm->aroundView);
    EXPECT_TRUE(h.bm->touchRubka->activeSelf());
    EXPECT_FALSE(h.bm->touchAround->activeSelf());
    EXPECT_EQ(h.bm->cam->parent(), h.boat->find("Rubka"));
    EXPECT_FALSE(h.bm->cam->get<Collider>()->enabled());

    h.bm->buttonPeriscope();
    EXPECT_TRUE(h.bm->periscopeObject->activeSelf());
    EXPECT_FALSE(h.bm->touchRubka->activeSelf());
    EXPECT_DOUBLE_EQ(h.fieldOfView(), 15);
    EXPECT_EQ(h.bm->cam->parent(), h.boat->find("Per/Periscope"));

    // The outside camera hangs on EmptyGoObject, not on a node of the boat as in the tower and
    // periscope views, and the lens has to return from 15 to 60.
    h.bm->buttonAroundCam();
    EXPECT_FALSE(h.bm->periscopeObject->activeSelf());
    EXPECT_EQ(h.bm->cam->parent(), h.bm->EmptyGoObject.get());
    EXPECT_DOUBLE_EQ(h.fieldOfView(), 60);
}

// The boat and its ordered depth are both put at -3, so the boat is not on its way up or down when
// the button is pressed. A refusal must leave the old view whole: aroundView stays true and the
// tower panel stays off.
TEST(Views, TheTowerIsRefusedWithTheDeckAwash) {
    HelmWorld h(2, Vec3(0, -3, 0));
    BM::targetDept = -3;
    h.steps(1);
    h.bm->buttonRubka();
    EXPECT_TRUE(h.bm->aroundView);
    EXPECT_FALSE(h.bm->touchRubka->activeSelf());
}

TEST(Views, DivingFromTheTowerSwitchesToThePeriscope) {
    HelmWorld h(2, Vec3(0, -0.47, 0));
    h.steps(1);
    h.bm->buttonRubka();
    // The order is given after the tower view was entered, so entry is not refused. No view button
    // is pressed from here on; the change to the periscope has to come out of the stepped world.
    BM::targetDept = -3;
    h.world->advance(30);
    EXPECT_TRUE(h.bm->periscopeObject->activeSelf());
    EXPECT_FALSE(BM::deptOut);
}

TEST(Views, TowerLookStopsAtItsLimitsButTurnsRoundFreely) {
    HelmWorld h(2, Vec3(0, -0.47, 0));
    h.steps(1);
    h.bm->buttonRubka();
    h.world->step(0.1);  // a frame time for the look speed
    for (int i = 0; i < 200; ++i) {
        // The pointer moves 10 pixels on both axes in each pass, enough to run far past the upper
        // limit. Height stops at 2, while the turn goes beyond 360 without being wrapped back to
        // 0.
        h.world->ui().pointerDown({640.0 - 10 * i, 360.0 - 10 * i});
        h.bm->rotateRubka();
    }
    EXPECT_FLOAT_EQ(h.bm->y_rotCam, 2);
    EXPECT_GT(h.bm->x_rotCam, 360);
    for (int i = 0; i < 200; ++i) {
        h.world->ui().pointerDown({640.0, 360.0 + 10 * i});
        h.bm->rotateRubka();
    }
    EXPECT_FLOAT_EQ(h.bm->y_rotCam, -30);
    // The turn is read only now because the second loop began by bringing the pointer from x =
    // -1350 back to 640. From here the pointer moves just 2 pixels sideways, so an unchanged value
    // shows the small move was dropped.
    const float x = h.bm->x_rotCam;
    h.world->ui().pointerDown({642, 360.0 + 2000});  // 2 pixels: ignored
    h.bm->rotateRubka();
    EXPECT_FLOAT_EQ(h.bm->x_rotCam, x);
}

// The binoculars divide the look speeds by five: 80 / 5 = 16 and 30 / 5 = 6. Changing view takes
// away the narrow lens and the panel but leaves the speeds divided, so lens and speed must not be
// assumed to change together.
TEST(Views, BinocularSpeedsStayDividedAcrossViewsUntilSwitchedOff) {
    HelmWorld h(2, Vec3(0, -0.47, 0));
    h.steps(1);
    h.bm->buttonRubka();
    h.bm->pressBinokle();
    EXPECT_DOUBLE_EQ(h.fieldOfView(), 8);
    EXPECT_TRUE(h.bm->binoklePan->activeSelf());
    EXPECT_FLOAT_EQ(h.bm->speedRealX, 16);
    EXPECT_FLOAT_EQ(h.bm->speedRealY, 6);
    h.bm->buttonAroundCam();
    h.bm->buttonRubka();
    EXPECT_DOUBLE_EQ(h.fieldOfView(), 60);
    EXPECT_FALSE(h.bm->binoklePan->activeSelf());
    EXPECT_FLOAT_EQ(h.bm->speedRealX, 16);
    h.bm->pressBinokle();  // on again: still divided
    h.bm->pressBinokle();  // off: full speed
    EXPECT_FLOAT_EQ(h.bm->speedRealX, 80);
    EXPECT_FLOAT_EQ(h.bm->speedRealY, 30);
}

TEST(Views, OutsideCameraNeverRestsInTheSurfaceBand) {
    HelmWorld h(2, Vec3(0, -0.47, 0));
    BM::yPos = -0.47f;
    // The offset is picked to put the camera at 0.1, inside the band: the boat's height plus two
    // is -0.47 + 2 = 1.53, so the offset is 0.1 - 1.53 = -1.43. The expected 0.25 shows the camera
    // lifted to the band's upper edge.
    h.bm->posCamAround = {-10, 0.1 - (BM::yPos + 2), -6.6};
    h.bm->buttonAroundCam();
    EXPECT_DOUBLE_EQ(h.bm->cam->position().y, 0.25);
    EXPECT_FALSE(BM::DownCamWater);
    // Lowering it steps over the band and stops three below the boat.
    h.world->step(0.1);
    for (int i = 0; i < 100; ++i) h.bm->downCam();
    EXPECT_LE(h.bm->cam->position().y, -0.25);
    // The stop lies at -0.47 - 3 = -3.47, and the 0.7 is slack below it, so the lowest accepted
    // height is -4.17.
    EXPECT_GE(h.bm->cam->position().y, BM::yPos - 3 - 0.7);
    EXPECT_TRUE(BM::DownCamWater);
}

struct UnderwaterCase {
    const char* name;
    bool periscope;
    double cameraY;
    bool expectBelow;
    float expectVolume;
};

class UnderwaterSwitch : public ::testing::TestWithParam<UnderwaterCase> {};

TEST_P(UnderwaterSwitch, PictureVolumeAndMuffle) {
    const UnderwaterCase& c = GetParam();
    HelmWorld h(2, Vec3(0, -0.47, 0));
    h.steps(1);
    // The view is chosen before the height is set, because choosing the periscope gives the camera
    // a new parent. The switch is then called directly, so the boat need not dive.
    if (c.periscope) h.bm->buttonPeriscope();
    Vec3 p = h.bm->cam->position();
    p.y = c.cameraY;
    h.bm->cam->setPosition(p);
    h.bm->onOffDeptObj();
    EXPECT_EQ(BM::DownCamWater, c.expectBelow);
    EXPECT_EQ(h.world->environment().fog.enabled, c.expectBelow);
    EXPECT_EQ(h.bm->underWaterObj->activeSelf(), c.expectBelow);
    EXPECT_EQ(h.boat->find("Puzyrki")->activeSelf(), c.expectBelow);
    EXPECT_FLOAT_EQ(h.world->audio().masterVolume(), c.expectVolume);
    // The camera's script has the world heard from its side of the surface by the next step.
    h.steps(1);
    EXPECT_EQ(h.world->audio().underWater(), c.expectBelow);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnderwaterSwitch,
                         ::testing::Values(UnderwaterCase{"above", false, 3, false, 1},
                                           UnderwaterCase{"belowOutside", false, -2, true, 0.5f},
                                           UnderwaterCase{"belowInThePeriscope", true, -2, true,
                                                          1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Open water, or a flat bottom of sea bed `depth` metres below the surface.
class Diving : public ::testing::Test {
  protected:
    // The box is 10 high and centred 5 below the wanted depth, which puts its top face at exactly
    // -depth: for 27 the centre is at -32 and the top at -27. The step afterwards lets the world
    // take in the new collider before anything is sounded.
    void bottomAt(double depth) {
        GameObject& bed = h.world->create("SeaBed");
        bed.setTag("Terrain");
        bed.setPosition({0, -depth - 5, 0});
        bed.add<Collider>(Collider::box({400, 10, 400}));
        h.steps(1);
    }
    // The count covers one-shot sounds played so far, so callers compare it before and after an
    // order. The reference cast throws std::bad_cast if the world runs on another audio backend.
    int diveSounds() const {
        return dynamic_cast<NullAudioBackend&>(h.world->audio()).oneShotsPlayed();
    }
    HelmWorld h{2, Vec3(0, -0.47, 0)};
};

// One order given at one depth. The operation is the method's name as text, passed to call(), and
// boatY sets both the body's height and currentDept so that the two agree.
struct DiveCase {
    const char* name;
    double bottom;  // 0: open water
    double boatY;
    const char* operation;
    bool expectAccepted;
};

// Diving already brings in the gtest Test base, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DivingTable : public Diving, public ::testing::WithParamInterface<DiveCase> {};

TEST_P(DivingTable, SoundsTheWaterFirst) {
    const DiveCase& c = GetParam();
    // The boat is moved before the bottom is made, so the single step that either branch runs
    // already sees both in place.
    h.body()->teleport({0, c.boatY, 0}, h.boat->rotation());
    if (c.bottom > 0)
        bottomAt(c.bottom);
    else
        h.steps(1);
    BM::currentDept = static_cast<float>(c.boatY);
    const float before = BM::targetDept;
    const int sounds = diveSounds();
    ASSERT_TRUE(h.bm->call(c.operation));
    // Acceptance is read from the target having changed, so a row must order a depth other than
    // the one already set. The sounding is printed on failure because it decides the outcome.
    EXPECT_EQ(BM::targetDept != before, c.expectAccepted) << "sounding " << h.bm->distRay;
    EXPECT_EQ(h.messageText() == "Very shallow!", !c.expectAccepted);
    EXPECT_EQ(diveSounds() - sounds, c.expectAccepted ? 1 : 0);
    EXPECT_EQ(h.bm->screenText->text->colour, (Colour{0, 0.5f, 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Soundings, DivingTable,
    ::testing::Values(DiveCase{"twentySevenRefusesTwenty", 27, -0.47, "targetDept20", false},
                      DiveCase{"twentySevenAcceptsFifteen", 27, -0.47, "targetDept15", true},
                      DiveCase{"openWaterAcceptsThirtyFive", 0, -0.47, "targetDept35", true},
                      DiveCase{"eighteenRefusesPeriscope", 18, -0.47, "targetDeptP", false},
                      DiveCase{"nineteenAcceptsPeriscope", 19, -0.47, "targetDeptP", true},
                      // At -10 the keel's 14.9 of water read 24.9: not enough for 15 m.
                      DiveCase{"ownDepthAddedRefusesFifteen", 24.9, -10, "targetDept15", false},
                      DiveCase{"ownDepthAddedAcceptsTen", 25, -10, "targetDept10", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Diving, SoundingAddsTheBoatsDepth) {
    h.body()->teleport({0, -10, 0}, h.boat->rotation());
    // The bed is 15 below a boat at -10, and adding the boat's own 10 gives the 25 expected, which
    // is the depth of water from the surface.
    bottomAt(25);
    BM::currentDept = -10;
    h.bm->checkDept();
    EXPECT_NEAR(h.bm->distRay, 25, 0.05);
}

TEST_F(Diving, BlowingBallastIsNeverRefusedAndSoundsAfterTheFirstCall) {
    bottomAt(3);
    // Starting from -10 makes the order a real change, and the bottom at 3 would be too shallow
    // for a dive. Going up must succeed all the same.
    BM::targetDept = -10;
    const int sounds = diveSounds();
    h.bm->targetDept0();
    EXPECT_FLOAT_EQ(BM::targetDept, BM::standDept);
    EXPECT_EQ(h.messageText(), "Blow through the ballast!");
    EXPECT_EQ(diveSounds() - sounds, 1);
}

TEST_F(Diving, KeysStepThroughTheDepths) {
    // R goes one depth down and F one depth up, while Q orders standDept. No bed is created here,
    // so no step is refused as too shallow.
    h.world->keys().press("R", h.world->ui());
    EXPECT_FLOAT_EQ(BM::targetDept, BM::perDept);
    h.world->keys().press("R", h.world->ui());
    EXPECT_FLOAT_EQ(BM::targetDept, -10);
    h.world->keys().press("F", h.world->ui());
    EXPECT_FLOAT_EQ(BM::targetDept, BM::perDept);
    h.world->keys().press("Q", h.world->ui());
    EXPECT_FLOAT_EQ(BM::targetDept, BM::standDept);
}

}  // namespace
}  // namespace tf::test
