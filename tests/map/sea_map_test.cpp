// The sea map in the running game: opening and closing it, the camera over the boat, taps that
// plot a route, the autopilot that follows it, time acceleration with its lock, the dangers
// that end it, the look-ahead that stops the boat short of a coast, and the keys.
#include <gtest/gtest.h>

#include <cmath>

#include "career/menu_script.hpp"
#include "content/map/chart_sheet.hpp"
#include "content/terrain/sea_terrain.hpp"
#include "map/map_symbol.hpp"
#include "map/map_texts.hpp"
#include "office/office_button_fields.hpp"
#include "sea_map_world.hpp"

namespace tf {
namespace {

using test::SeaMapWorld;

// Open water west of the harbour, deep all round.
constexpr double kOpenX = 20600, kOpenZ = 2000;

int countNamed(World& w, const std::string& name) {
    int n = 0;
    w.forEachActive([&](GameObject& o) { n += o.name() == name; });
    return n;
}

class SeaMap : public ::testing::Test {
  protected:
    SeaMapWorld sea;
    MapWay& map = *sea.map;
    ButtonManager& bm = *sea.bm;
};

TEST_F(SeaMap, OpeningAndClosingKeepTheirBooksWhenPressedTwice) {
    sea.place(kOpenX, kOpenZ);
    // Stand-ins for the gun controls the map hides and restores.
    UiNode& hud = sea.world->ui().root().addChild("standIns");
    UiNode& gun = hud.addChild("gunPanel");
    UiNode& mash = hud.addChild("mashGunPan");
    map.gunPanel = &gun;
    map.mashGunPan = &mash;
    mash.setActive(true);

    struct Step {
        void (MapWay::*op)();
        bool open;
    };
    const Step steps[] = {{&MapWay::pressButtonMap, true}, {&MapWay::pressButtonMap, true},
                          {&MapWay::closeMap, false},      {&MapWay::closeMap, false},
                          {&MapWay::pressButtonMap, true}, {&MapWay::closeMap, false}};
    for (const Step& s : steps) {
        (map.*s.op)();
        sea.frames(1);
        SCOPED_TRACE(s.open ? "open" : "closed");
        EXPECT_EQ(MapWay::mapMode, s.open);
        EXPECT_EQ(countNamed(*sea.world, "prefBoat(Clone)"), s.open ? 1 : 0);
        EXPECT_EQ(UiNode::shown(map.objectMap), s.open);
        EXPECT_EQ(UiNode::shown(bm.buttonPanel), !s.open);
        EXPECT_EQ(UiNode::shown(map.speedPanel), !s.open);
        EXPECT_EQ(gun.activeSelf(), !s.open);
        EXPECT_EQ(mash.activeSelf(), !s.open);
        EXPECT_EQ(sea.world->mainCamera(), s.open ? map.mapCamera() : bm.cam->get<Camera>());
        GameObject* water = bm.water.get();
        ASSERT_NE(water, nullptr);
        EXPECT_EQ(water->activeSelf(), !s.open);
    }
}

TEST_F(SeaMap, ThePeriscopesEyepieceStepsAsideForTheChartAndComesBack) {
    sea.place(kOpenX, kOpenZ);
    bm.buttonPeriscope();
    sea.frames(1);
    ASSERT_TRUE(UiNode::shown(bm.periscopeObject));
    map.pressButtonMap();
    sea.frames(1);
    EXPECT_FALSE(UiNode::shown(bm.periscopeObject)) << "the eyepiece over the chart";
    map.closeMap();
    sea.frames(1);
    EXPECT_TRUE(UiNode::shown(bm.periscopeObject)) << "back at the periscope";

    // From the tower the chart opens and closes with no eyepiece at all.
    bm.buttonRubka();
    sea.frames(1);
    map.pressButtonMap();
    map.closeMap();
    sea.frames(1);
    EXPECT_FALSE(UiNode::shown(bm.periscopeObject));
}

TEST_F(SeaMap, TheMissionAreaIsDrawnAtItsCentreWithItsRadius) {
    sea.place(kOpenX, kOpenZ);
    OfficeButtonFields::numTask = 3;
    OfficeButtonFields::posXStart = 15000;
    OfficeButtonFields::posZStart = -3000;
    map.pressButtonMap();
    GameObject* area = map.missionMarker();
    ASSERT_NE(area, nullptr);
    EXPECT_NEAR(area->position().x, 15000, 1e-6);
    EXPECT_NEAR(area->position().z, -3000, 1e-6);
    // The picture is kof units in radius at scale 1: drawn, it is the mission area.
    auto* sprite = area->get<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_NEAR(sprite->size.x / 2 * area->lossyScale().x, MapWay::radiusTask, 1e-3);
    EXPECT_FLOAT_EQ(MapWay::radiusTask, 2000);
    map.closeMap();
    EXPECT_EQ(countNamed(*sea.world, "taskZone(Clone)"), 0);
    OfficeButtonFields::numTask = 0;
    map.pressButtonMap();
    EXPECT_EQ(map.missionMarker(), nullptr);
}

TEST_F(SeaMap, TheCameraOpensOverTheBoatAndComesBackToHer) {
    sea.place(kOpenX, kOpenZ, 90);
    map.pressButtonMap();
    sea.frames(1);
    GameObject* cam = map.cam.get();
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->position().x, ButtonManager::xPos, 1e-3);
    EXPECT_NEAR(cam->position().y, 500, 1e-9);
    EXPECT_NEAR(cam->position().z, ButtonManager::zPos, 1e-3);
    EXPECT_NEAR(map.mapCamera()->orthographicSize, 250, 1e-9);
    EXPECT_NEAR(map.planeMap->position().x, cam->position().x, 1e-6);
    // The boat's icon over her, bow along her heading, scaled by the zoom.
    GameObject* icon = map.boatIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_NEAR(icon->position().y, 10, 1e-9);
    EXPECT_NEAR(icon->lossyScale().x, 250.0 / 150 * 4, 1e-6);
    map.panRight();
    map.panUp();
    EXPECT_GT(cam->position().x, ButtonManager::xPos + 100);
    map.zeroSetBoat();
    EXPECT_NEAR(cam->position().x, ButtonManager::xPos, 1e-3);
    EXPECT_NEAR(cam->position().z, ButtonManager::zPos, 1e-3);
}

TEST_F(SeaMap, ZoomSetsTheIconScaleAndFarFromTheBoatStaysOutAtTen) {
    sea.place(kOpenX, kOpenZ);
    map.pressButtonMap();
    struct Case {
        double zoom, size, icon;
    };
    const Case cases[] = {{1, 100, 100.0 / 150 * 4}, {2.5, 250, 250.0 / 150 * 4}, {30, 3000, 40}};
    for (const Case& c : cases) {
        map.sliderZoom->slider->setValue(c.zoom);
        map.zoomCam();
        EXPECT_NEAR(map.mapCamera()->orthographicSize, c.size, 1e-9) << c.zoom;
        EXPECT_NEAR(map.boatIcon()->lossyScale().x, c.icon, 1e-6) << c.zoom;
        EXPECT_NEAR(MapSymbol::iconScale, c.icon, 1e-6) << c.zoom;
    }
    map.sliderZoom->slider->setValue(2);
    map.zoomCam();
    map.cam->setPosition({kOpenX + 3000, 500, kOpenZ});
    sea.frames(1);
    EXPECT_EQ(map.sliderZoom->slider->min, 10);
    EXPECT_EQ(map.sliderZoom->slider->value, 10);
    EXPECT_NEAR(map.mapCamera()->orthographicSize, 1000, 1e-9);
    map.zeroSetBoat();
    sea.frames(1);
    EXPECT_EQ(map.sliderZoom->slider->min, 1);
}

TEST_F(SeaMap, TheWheelZoomsAboutThePointer) {
    sea.place(kOpenX, kOpenZ);
    map.pressButtonMap();
    const Vec2 screen = sea.world->screenSize();
    const Vec2 at{screen.x * 0.8, screen.y * 0.3};
    const Vec3 before = map.mapCamera()->screenToWorldPoint({at.x, at.y, 1});
    map.wheelZoom(at, 3);
    EXPECT_LT(map.curOrtSize(), 250);
    const Vec3 after = map.mapCamera()->screenToWorldPoint({at.x, at.y, 1});
    EXPECT_NEAR(after.x, before.x, 1e-6);
    EXPECT_NEAR(after.z, before.z, 1e-6);
    map.wheelZoom(at, -40);
    EXPECT_NEAR(map.curOrtSize(), 3000, 1e-9);  // held at the slider's maximum
}

TEST_F(SeaMap, ATapIsAddedOnlyFartherThanSeventyUnitsAtEveryZoom) {
    sea.place(kOpenX, kOpenZ);
    map.pressButtonMap();
    sea.editMode(true);
    ASSERT_EQ(sea.world->screenSize().y, 720);
    struct Case {
        double zoom, pixels;
        bool added;
    };
    // 2 x size / 720 units a pixel: at 2.5, 100 px are 69.4 units and 101 px 70.1.
    const Case cases[] = {{2.5, 100, false}, {2.5, 101, true}, {1, 251, false},
                          {1, 253, true},    {10, 25, false},  {10, 26, true}};
    for (const Case& c : cases) {
        map.resetOut();
        map.sliderZoom->slider->setValue(c.zoom);
        map.zoomCam();
        map.zeroSetBoat();
        sea.frames(1);
        sea.tapFromCentre(c.pixels, 0);
        EXPECT_EQ(map.curNumPoint(), c.added ? 2 : 1) << c.zoom << " zoom, " << c.pixels << " px";
    }
    // Outside route-edit mode a tap adds nothing.
    map.resetOut();
    sea.editMode(false);
    sea.tapFromCentre(300, 0);
    EXPECT_EQ(map.curNumPoint(), 1);
}

TEST_F(SeaMap, EveryPlottedPointOrdersFullAheadAndARightClickTakesOneBack) {
    sea.place(kOpenX, kOpenZ);
    map.pressButtonMap();
    sea.editMode(true);
    EXPECT_EQ(map.buttonAdd->image->colour, map.buttonAddOn);
    sea.tapFromCentre(200, 0);
    EXPECT_FLOAT_EQ(ButtonManager::forceMotorCurrent, 1);
    bm.TelegraphStop();
    sea.tapFromCentre(200, 200);
    EXPECT_FLOAT_EQ(ButtonManager::forceMotorCurrent, 1);
    EXPECT_EQ(map.curNumPoint(), 3);
    map.removeLastPoint();
    EXPECT_EQ(map.curNumPoint(), 2);
    auto* line = map.lineRender->get<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    sea.editMode(false);
    EXPECT_EQ(map.buttonAdd->image->colour, map.buttonAddOff);
}

TEST_F(SeaMap, ALegOverLandIsDrawnRedAndRefused) {
    // In the channel by the harbour: Kotlin's shore to the north.
    sea.place(23071, 2000);
    map.pressButtonMap();
    sea.editMode(true);
    sea.tapWorld(23071, 3000);
    EXPECT_EQ(map.curNumPoint(), 1);
    EXPECT_TRUE(map.legRefused());
    EXPECT_EQ(sea.message(), map::text(map::Text::RouteOverLand));
    auto* red = map.refusedLeg->get<LineRenderer>();
    ASSERT_EQ(red->positionCount(), 2);
    EXPECT_NEAR(red->points[1].z, 3000, 1e-6);
    // A moment later the red leg is gone; a leg over water is taken.
    sea.realSeconds(2);
    EXPECT_FALSE(map.legRefused());
    EXPECT_FALSE(map.refusedLeg->activeSelf());
    sea.tapWorld(22500, 2050);
    EXPECT_EQ(map.curNumPoint(), 2);
}

TEST_F(SeaMap, ALegThroughTheHarboursQuayIsRefusedAndTheWayOutNorthTaken) {
    // At the berth, the quay to the west: the harbour's solids are land to the route.
    sea.place(23071.43, 1776.689, 180);
    map.pressButtonMap();
    sea.editMode(true);
    sea.tapWorld(22950, 1780);
    EXPECT_EQ(map.curNumPoint(), 1);
    EXPECT_TRUE(map.legRefused());
    sea.tapWorld(23071, 2030);
    EXPECT_EQ(map.curNumPoint(), 2);
}

TEST_F(SeaMap, TheAutopilotTurnsTheBowToEachPointAndStopsAtTheLast) {
    // Bow north; the route goes east then south-east.
    sea.place(kOpenX, kOpenZ, 180);
    map.pressButtonMap();
    sea.editMode(true);
    sea.tapWorld(kOpenX + 300, kOpenZ + 50);
    sea.tapWorld(kOpenX + 500, kOpenZ - 200);
    ASSERT_EQ(map.curNumPoint(), 3);
    map.sliderTime->slider->setValue(20);
    map.changeTimeSlider();
    EXPECT_DOUBLE_EQ(sea.world->clock().timeScale, 20);
    // The first rudder is to starboard: the point lies east of a boat heading north.
    sea.frames(1);
    const float first = ButtonManager::rotateForce;
    EXPECT_NE(first, 0);
    bool sawTwo = false;
    for (int i = 0; i < 60 * 200 && map.curNumPoint() > 1; ++i) {
        sea.frames(1);
        if (map.curNumPoint() == 2) sawTwo = true;
    }
    EXPECT_TRUE(sawTwo);
    ASSERT_EQ(map.curNumPoint(), 1) << "never reached the last point";
    // Reached within 40 units of the last point: the engine stops, time runs at 1x again.
    const Vec3 p = sea.boat()->position();
    EXPECT_LT(std::hypot(p.x - (kOpenX + 500), p.z - (kOpenZ - 200)), 40 + 2);
    EXPECT_FLOAT_EQ(ButtonManager::forceMotorCurrent, 0);
    EXPECT_FLOAT_EQ(ButtonManager::rotateForce, 0);
    EXPECT_DOUBLE_EQ(sea.world->clock().timeScale, 1);
    EXPECT_EQ(map.timeLabel(), "1");
}

TEST_F(SeaMap, ClosingKeepsTheRouteAndTheChosenTimeAndReopeningResumesThem) {
    sea.place(kOpenX, kOpenZ);
    map.pressButtonMap();
    sea.editMode(true);
    sea.tapWorld(kOpenX - 600, kOpenZ);
    map.sliderTime->slider->setValue(55);
    map.changeTimeSlider();
    EXPECT_EQ(map.timeLabel(), "x55");
    map.closeMap();
    EXPECT_DOUBLE_EQ(sea.world->clock().timeScale, 1);
    EXPECT_EQ(map.curNumPoint(), 2);
    EXPECT_FALSE(map.curvePrem);
    map.pressButtonMap();
    EXPECT_DOUBLE_EQ(sea.world->clock().timeScale, 55);
    EXPECT_EQ(map.sliderTime->slider->value, 55);
    // The boat replaced at the headquarters: the route goes, time and telegraph stay.
    const float telegraph = ButtonManager::forceMotorCurrent;
    map.resetOut();
    EXPECT_EQ(map.curNumPoint(), 1);
    EXPECT_DOUBLE_EQ(sea.world->clock().timeScale, 55);
    EXPECT_FLOAT_EQ(ButtonManager::forceMotorCurrent, telegraph);
}

TEST_F(SeaMap, TheLabelReadsOneAtCreationAndAfterAResetElseXAndTheValue) {
    EXPECT_EQ(map.timeLabel(), "1");
    sea.place(kOpenX, kOpenZ);
    map.pressButtonMap();
    for (int v : {2, 10, 55}) {
        map.sliderTime->slider->setValue(v);
        map.changeTimeSlider();
        EXPECT_EQ(map.timeLabel(), "x" + std::to_string(v));
        EXPECT_DOUBLE_EQ(sea.world->clock().timeScale, v);
    }
    map.setSlaider();
    EXPECT_EQ(map.timeLabel(), "1");
    EXPECT_EQ(map.sliderTime->slider->value, 1);
    EXPECT_DOUBLE_EQ(sea.world->clock().timeScale, 1);
    // + and - go through the steps; the slider stays the truth.
    const double plus[] = {2, 5, 10, 20, 35, 55, 55};
    for (double v : plus) {
        map.timeFaster();
        EXPECT_EQ(map.sliderTime->slider->value, v);
        EXPECT_FLOAT_EQ(map.realTime(), static_cast<float>(v));
    }
    map.timeSlower();
    EXPECT_EQ(map.timeLabel(), "x35");
}

TEST_F(SeaMap, ALockedSliderIsRedAndRefusesEveryChange) {
    sea.place(kOpenX, kOpenZ);
    map.pressButtonMap();
    map.timeFaster();
    // As a convoy near the boat does: reset, then lock.
    map.setSlaider();
    map.desableSlider();
    EXPECT_EQ(map.timeLabelColour(), (Colour{1, 0, 0, 1}));
    EXPECT_FALSE(map.sliderTime->slider->interactable);
    map.timeFaster();
    EXPECT_EQ(map.sliderTime->slider->value, 1);
    EXPECT_EQ(sea.message(), map::text(map::Text::TimeLocked));
    map.sliderTime->slider->setValue(30);  // however the value got there
    map.changeTimeSlider();
    EXPECT_EQ(map.sliderTime->slider->value, 1);
    EXPECT_DOUBLE_EQ(sea.world->clock().timeScale, 1);
    // The slider does not move under the pointer either.
    const Rect r = map.sliderTime->rect();
    sea.world->ui().pointerDown({r.x + r.w * 0.9, r.y + r.h / 2});
    sea.world->ui().pointerUp({r.x + r.w * 0.9, r.y + r.h / 2});
    EXPECT_EQ(map.sliderTime->slider->value, 1);
    map.enabledSlider();
    EXPECT_EQ(map.timeLabelColour(), (Colour{1, 1, 1, 1}));
    sea.world->ui().pointerDown({r.x + r.w * 0.99, r.y + r.h / 2});
    sea.world->ui().pointerUp({r.x + r.w * 0.99, r.y + r.h / 2});
    EXPECT_GT(map.sliderTime->slider->value, 50);
    EXPECT_GT(sea.world->clock().timeScale, 50);
}

TEST_F(SeaMap, TheMapDoesNotOpenBehindThePauseAndTheResumeKeepsItsTime) {
    sea.place(kOpenX, kOpenZ);
    bm.pauseGame();
    map.pressButtonMap();
    EXPECT_FALSE(MapWay::mapMode);
    EXPECT_DOUBLE_EQ(sea.world->clock().timeScale, 0);
    bm.pauseGameOff();
    map.pressButtonMap();
    map.sliderTime->slider->setValue(35);
    map.changeTimeSlider();
    // Paused over the map (P works there), a reset meanwhile does not start the clock.
    bm.togglePause();
    EXPECT_TRUE(bm.pause);
    EXPECT_DOUBLE_EQ(sea.world->clock().timeScale, 0);
    bm.togglePause();
    EXPECT_DOUBLE_EQ(sea.world->clock().timeScale, 35);
    bm.pauseGame();
    map.setSlaider();
    EXPECT_DOUBLE_EQ(sea.world->clock().timeScale, 0);
    bm.pauseGameOff();
    EXPECT_DOUBLE_EQ(sea.world->clock().timeScale, 1);
}

TEST_F(SeaMap, EachDangerBringsTimeBackToOne) {
    struct Case {
        const char* name;
        std::function<void(SeaMapWorld&)> danger;
    };
    const Case cases[] = {
        {"hit", [](SeaMapWorld&) { ButtonManager::healtBody -= 5; }},
        {"enemy torpedo",
         [](SeaMapWorld& s) {
             ButtonManager::message = "I hear the enemy torpedo!";
             s.bm->outTextTorpAttack();
         }},
        {"found by a warship",
         [](SeaMapWorld& s) {
             // As a destroyer does once it has found the boat, through the map's link.
             s.world->findScript<SeaMapLink>()->dangerToBoat(MapDanger::FoundByWarship);
         }},
        {"battery under 10 % submerged",
         [](SeaMapWorld& s) {
             s.run("call ButtonManager.targetDept10");
             s.run("place Igrok 20600 -10 2000");
             ButtonManager::ElectricLvl = 9;
         }},
        {"aircraft alarm", [](SeaMapWorld& s) { s.world->findScript<SeaMapLink>()->setSlaider(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeaMapWorld s;
        s.place(kOpenX, kOpenZ);
        s.map->pressButtonMap();
        s.map->sliderTime->slider->setValue(55);
        s.map->changeTimeSlider();
        s.frames(2);
        ASSERT_DOUBLE_EQ(s.world->clock().timeScale, 55);
        c.danger(s);
        s.frames(1);
        EXPECT_DOUBLE_EQ(s.world->clock().timeScale, 1);
        EXPECT_FLOAT_EQ(s.map->realTime(), 1);
        EXPECT_EQ(s.map->timeLabel(), "1");
    }
    // A battery already low does not keep resetting a player who speeds time up again.
    SeaMapWorld s;
    s.place(kOpenX, kOpenZ);
    s.map->pressButtonMap();
    s.run("call ButtonManager.targetDept10");
    s.run("place Igrok 20600 -10 2000");
    ButtonManager::ElectricLvl = 9;
    s.frames(2);
    s.map->timeFaster();
    s.frames(2);
    EXPECT_FLOAT_EQ(s.map->realTime(), 2);
}

TEST_F(SeaMap, TheTerrainsChunksHideWhileTheMapIsOpen) {
    sea.place(kOpenX, kOpenZ);
    auto* terrain = sea.world->findScript<content::SeaTerrain>();
    ASSERT_NE(terrain, nullptr);
    sea.frames(2);
    EXPECT_GT(terrain->shownChunks(), 0);
    map.pressButtonMap();
    sea.frames(2);
    EXPECT_EQ(terrain->shownChunks(), 0);
    // The collider under the boat stays: she still meets the bottom.
    ASSERT_NE(terrain->colliderTile(), nullptr);
    EXPECT_TRUE(terrain->colliderTile()->activeInHierarchy());
    map.closeMap();
    sea.frames(2);
    EXPECT_GT(terrain->shownChunks(), 0);
}

TEST_F(SeaMap, FiftyFiveTimesRunsFiftyFiveGameSecondsAndEveryPhysicsStepARealSecond) {
    sea.place(kOpenX, kOpenZ);
    map.pressButtonMap();
    map.sliderTime->slider->setValue(55);
    map.changeTimeSlider();
    sea.frames(1);
    const double t0 = sea.world->clock().time;
    const long long s0 = sea.world->clock().fixedStepCount;
    sea.world->setPhysicsBudget(0);  // what the machine delivers is the benchmark's business
    sea.realSeconds(3);
    EXPECT_NEAR(sea.world->clock().time - t0, 165, 0.05);
    EXPECT_NEAR(static_cast<double>(sea.world->clock().fixedStepCount - s0), 165 / 0.02, 2);
}

TEST_F(SeaMap, APanMovesTheSameRealDistanceAtAnyTimeScale) {
    sea.place(kOpenX, kOpenZ);
    map.pressButtonMap();
    auto panFor = [&](double scale) {
        map.sliderTime->slider->setValue(scale);
        map.changeTimeSlider();
        map.zeroSetBoat();
        const double x0 = map.cam->position().x;
        map.camera.down({0, 0}, 3);
        map.camera.drag({-5, 0});
        sea.realSeconds(1);
        map.camera.up(3);
        sea.realSeconds(1);
        return map.cam->position().x - x0;
    };
    const double slow = panFor(1), fast = panFor(50);
    EXPECT_GT(slow, 10);
    EXPECT_NEAR(fast, slow, slow * 0.01);
}

TEST_F(SeaMap, SymbolsOfShipsAircraftAndTorpedoesShowOnlyOnTheOpenMap) {
    sea.place(kOpenX, kOpenZ);
    // Stand-ins for what will carry symbols: a ship with her bearing line, an aircraft.
    GameObject& ship = sea.world->create("StandInShip");
    ship.setPosition({kOpenX + 400, 0, kOpenZ + 300});
    ship.setEulerAngles({0, 90, 0});
    MapSymbolStyle shipStyle;
    shipStyle.bearingLine = true;
    MapSymbol& shipSymbol = addMapSymbol(*sea.world, ship, shipStyle);
    GameObject& plane = sea.world->create("StandInAircraft");
    plane.setPosition({kOpenX - 200, 35, kOpenZ});
    plane.setEulerAngles({0, 30, 0});
    MapSymbolStyle planeStyle;
    planeStyle.headingOffset = 0;
    MapSymbol& planeSymbol = addMapSymbol(*sea.world, plane, planeStyle);
    sea.frames(1);
    EXPECT_FALSE(shipSymbol.icon->activeSelf());
    EXPECT_FALSE(shipSymbol.bearing->activeSelf());
    map.pressButtonMap();
    sea.frames(1);
    GameObject* icon = shipSymbol.icon.get();
    ASSERT_TRUE(icon->activeInHierarchy());
    EXPECT_NEAR(icon->position().x, kOpenX + 400, 1e-6);
    EXPECT_NEAR(icon->position().y, 10, 1e-6);
    // A ship's bow is her backward axis: the icon points there; an aircraft's forward.
    EXPECT_NEAR(icon->eulerAngles().y, 270, 1e-6);
    EXPECT_NEAR(planeSymbol.icon->eulerAngles().y, 30, 1e-6);
    auto* line = shipSymbol.bearing->get<LineRenderer>();
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_NEAR(line->points[0].x, ButtonManager::xPos, 1e-3);
    EXPECT_NEAR(line->points[1].z, kOpenZ + 300, 1e-6);
    map.sliderZoom->slider->setValue(30);
    map.zoomCam();
    sea.frames(1);
    EXPECT_NEAR(icon->lossyScale().x, 40, 1e-6);
    map.closeMap();
    sea.frames(1);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_FALSE(shipSymbol.bearing->activeSelf());
}

TEST_F(SeaMap, ThePeriscopeBearingShowsSubmergedOnly) {
    sea.place(kOpenX, kOpenZ);
    map.pressButtonMap();
    ButtonManager::state = true;
    sea.frames(1);
    EXPECT_FALSE(map.linePeriscope->activeSelf());
    ButtonManager::state = false;
    sea.frames(1);
    ButtonManager::state = false;
    ButtonManager::anglePer = 90;
    sea.frames(1);
    // The helm writes the bearing each step; read what the map drew from it.
    auto* line = map.linePeriscope->get<LineRenderer>();
    ASSERT_TRUE(map.linePeriscope->activeSelf());
    ASSERT_EQ(line->positionCount(), 2);
    const double a = ButtonManager::anglePer * kDegToRad;
    EXPECT_NEAR(line->points[1].x - line->points[0].x, 500 * std::sin(a), 1e-3);
    EXPECT_NEAR(line->points[1].z - line->points[0].z, 500 * std::cos(a), 1e-3);
}

TEST_F(SeaMap, TheMapsKeysActOnlyWhileItIsOpenAndMOnlyAtSea) {
    sea.place(kOpenX, kOpenZ);
    KeyBindings& keys = sea.world->keys();
    const Ui& ui = sea.world->ui();
    // Behind the menu M does nothing.
    UiNode* menu = sea.world->findScript<MenuScript>()->menuPanel;
    ASSERT_NE(menu, nullptr);
    menu->setActive(true);
    keys.press("M", ui);
    EXPECT_FALSE(MapWay::mapMode);
    menu->setActive(false);
    // Closed, W is the helm's telegraph; open, it pans and leaves the telegraph alone.
    keys.press("W", ui);
    const float telegraph = ButtonManager::forceMotorCurrent;
    EXPECT_GT(telegraph, 0);
    keys.press("M", ui);
    ASSERT_TRUE(MapWay::mapMode);
    const double z0 = map.cam->position().z;
    keys.press("W", ui);
    EXPECT_GT(map.cam->position().z, z0);
    EXPECT_FLOAT_EQ(ButtonManager::forceMotorCurrent, telegraph);
    keys.press("Left", ui);
    EXPECT_LT(map.cam->position().x, ButtonManager::xPos);
    keys.press("=", ui);
    EXPECT_EQ(map.timeLabel(), "x2");
    keys.press("-", ui);
    EXPECT_EQ(map.timeLabel(), "1");
    keys.press("Escape", ui);
    EXPECT_FALSE(MapWay::mapMode);
    EXPECT_FALSE(bm.pause);
    // Closed, + does nothing and Esc is the helm's pause again.
    keys.press("=", ui);
    EXPECT_EQ(map.timeLabel(), "1");
    keys.press("Escape", ui);
    EXPECT_TRUE(bm.pause);
    keys.press("Escape", ui);
    keys.press("M", ui);
    EXPECT_TRUE(MapWay::mapMode);
    keys.press("M", ui);
    EXPECT_FALSE(MapWay::mapMode);
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

// Where the ground along x = `x` going north from `z0` first rises to `height`.
double shoreZ(const MapWay& map, double x, double z0, double height) {
    double z = z0;
    while (map.seaBottom(x, z) < height && z < z0 + 3000) z += 1;
    return z;
}

struct ShoalCase {
    const char* name;
    double depth;  // the boat's y: surfaced or submerged
};

class LookAhead : public ::testing::TestWithParam<ShoalCase> {};

TEST_P(LookAhead, ARouteStraightAtTheCoastStopsTheBoatInWaterAtOneTimes) {
    SeaMapWorld sea;
    MapWay& map = *sea.map;
    // North from the open water west of the harbour toward the northern shore.
    const double x = 21200, z0 = 2250;
    const double shore = shoreZ(map, x, z0, -1);
    ASSERT_GT(shore, z0 + 200);
    ASSERT_LT(shore, z0 + 2000);
    sea.place(x, z0, 180);
    const double y = GetParam().depth;
    if (y < -1) {
        sea.run("call ButtonManager.targetDept15");
        sea.run("place Igrok " + std::to_string(x) + " " + std::to_string(y) + " " +
                std::to_string(z0));
        sea.frames(30);
    }
    map.pressButtonMap();
    sea.editMode(true);
    // The last point on the water's edge: the leg itself crosses no land.
    sea.tapWorld(x, shore - 2);
    ASSERT_EQ(map.curNumPoint(), 2);
    map.sliderTime->slider->setValue(55);
    map.changeTimeSlider();
    Vec3 dropped{0};
    for (int i = 0; i < 60 * 120; ++i) {
        sea.frames(1);
        if (sea.world->clock().timeScale == 1) {
            dropped = sea.boat()->position();
            break;
        }
    }
    ASSERT_EQ(sea.world->clock().timeScale, 1) << "the boat ran on at 55x";
    EXPECT_FLOAT_EQ(ButtonManager::forceMotorCurrent, 0);
    EXPECT_EQ(sea.message(), map::text(map::Text::ShoalAhead));
    // Not much earlier than needed: the first water too shallow for her lay within a couple
    // of hundred units ahead.
    ShoalWatch strict = map.shoals;
    const auto shoal =
        strict.ahead({{dropped.x, dropped.z}, {x, shore}}, dropped.y, 5000, map.seaBottom);
    ASSERT_TRUE(shoal);
    EXPECT_LT(shoal->distance, 200);
    EXPECT_GT(shoal->distance, 0);
    // She comes to rest with water under her keel.
    sea.realSeconds(120);
    const Vec3 p = sea.boat()->position();
    EXPECT_LT(map.seaBottom(p.x, p.z), p.y - map.shoals.keelBelowCentre) << p.z;
    EXPECT_LT(p.z, shore);
}

INSTANTIATE_TEST_SUITE_P(Depths, LookAhead,
                         ::testing::Values(ShoalCase{"surfaced", 0}, ShoalCase{"at15m", -15}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf

namespace tf {
namespace {

TEST(SeaMapChart, ZoomedInAFinerSheetCoversTheViewAndZoomedOutTheWholeChartShows) {
    SeaMapWorld sea;
    sea.place(kOpenX, kOpenZ);
    MapWay& map = *sea.map;
    map.pressButtonMap();
    GameObject* sheetObject = sea.world->find("planeBorder/chartSheet");
    ASSERT_NE(sheetObject, nullptr);
    auto* sheet = sheetObject->get<content::ChartSheet>();
    auto* sprite = sheetObject->get<SpriteRenderer>();
    sea.frames(1);
    sheet->finishDrawing();
    sea.frames(1);
    ASSERT_TRUE(sheet->shownArea());
    const content::ChartArea a = *sheet->shownArea();
    const double halfW = 250 * map.mapCamera()->aspect();
    EXPECT_LE(a.minX, kOpenX - halfW);
    EXPECT_GE(a.maxX, kOpenX + halfW);
    EXPECT_EQ(sprite->colour.a, 1);
    ASSERT_NE(sprite->sprite, nullptr);
    // Finer than the whole chart's 24 units a pixel.
    EXPECT_LT((a.maxX - a.minX) / sprite->sprite->width, 4);
    // Panned well away, a new sheet is drawn where the view now is.
    map.cam->setPosition({kOpenX - 3000, 500, kOpenZ});
    sea.frames(1);
    sheet->finishDrawing();
    sea.frames(1);
    EXPECT_LE(sheet->shownArea()->minX, kOpenX - 3000 - halfW);
    // Zoomed right out the whole chart is enough.
    map.sliderZoom->slider->setValue(30);
    map.zoomCam();
    sea.frames(1);
    EXPECT_EQ(sprite->colour.a, 0);
}

}  // namespace
}  // namespace tf
