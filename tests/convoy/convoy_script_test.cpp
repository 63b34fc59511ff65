// A convoy on its route: the route it takes from its name, its speed and its way round the
// points, the group it materialises near the boat (size, ship types, station points, names,
// the report), the time slider it holds near its own group, the group's departure with the
// torpedo sweep, and the markers it drops while the boat is far.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "career/menu_script_fields.hpp"
#include "convoy/convoy_routes.hpp"
#include "convoy/convoy_texts.hpp"
#include "convoy_fixture.hpp"
#include "fx/delete_lable.hpp"
#include "player/button_manager_fields.hpp"

namespace tf::test {
namespace {

using Convoy = ConvoySea;

// The shorter way round between two headings, for which wrapDegrees has to give 0 to 360. Headings
// 359 and 1 differ by 358, so the gap is 2; a plain subtraction would call them far apart.
double convoyAngleGap(double a, double b) {
    const double d = wrapDegrees(a - b);
    return std::min(d, 360 - d);
}

// The route table holds x and z only; the height 5 is filled in here and has to equal the convoy's
// own, since the tests compare whole point lists exactly. Routes count from 1, the table from 0.
PointList convoyTableOf(int route) {
    PointList p;
    for (const convoy::RoutePoint& r : convoy::kConvoyRoutes[static_cast<std::size_t>(route - 1)])
        p.emplace_back(r.x, 5, r.z);
    return p;
}

std::vector<GameObject*> convoyMarkers(World& w) {
    std::vector<GameObject*> out;
    w.forEachActive([&](GameObject& o) {
        if (o.name() == "prefKonvoi(Clone)") out.push_back(&o);
    });
    return out;
}

// With an even draw, 200 convoys give about 100 forward routes with a standard deviation near 7,
// so the bounds of 70 and 130 leave about four deviations on each side. Start points run from 1 to
// 9, never 0, because the convoy is set down on the point before its start.
TEST_F(Convoy, TakesItsRouteFromItsNameAtItsStartForwardOrReversed) {
    std::vector<ConvoyScript*> convoys;
    for (int i = 0; i < 200; ++i) convoys.push_back(&convoy(4));
    frame();
    const PointList forward = convoyTableOf(4);
    const PointList reversed(forward.rbegin(), forward.rend());
    int forwards = 0;
    std::set<int> starts;
    for (ConvoyScript* c : convoys) {
        ASSERT_TRUE(c->sailing());
        EXPECT_EQ(c->routeNumber(), 4);
        const bool isForward = c->route() == forward;
        EXPECT_TRUE(isForward || c->route() == reversed);
        forwards += isForward;
        const int s = c->currentPoint();
        ASSERT_GE(s, 1);
        ASSERT_LE(s, 9);
        starts.insert(s);
        const PointList& r = c->route();
        EXPECT_EQ(c->target(), r[static_cast<std::size_t>(s)]);
        // Set on the point before, then one frame's way toward the start point.
        EXPECT_LT(glm::length(c->gameObject().position() - r[static_cast<std::size_t>(s - 1)]),
                  0.05);
    }
    EXPECT_GT(forwards, 70);
    EXPECT_LT(forwards, 130);
    EXPECT_EQ(starts.size(), 9u);
}

// 0 and 14 lie just outside the thirteen routes, and "4(Clone)" shows that a leading route number
// is not enough: the whole name has to be the number. Such a convoy also stays exactly where it
// was created.
TEST_F(Convoy, ANameThatIsNoRouteSailsNothing) {
    for (const char* name : {"14", "0", "x", "4(Clone)", ""}) {
        GameObject* o = world->instantiate(content::convoyTemplate(), Vec3(10, 0, 10));
        o->setName(name);
        frame(30);
        auto* c = o->get<ConvoyScript>();
        EXPECT_FALSE(c->sailing()) << '"' << name << '"';
        EXPECT_EQ(o->position(), Vec3(10, 0, 10)) << '"' << name << '"';
    }
}

TEST_F(Convoy, SpeedIsDrawnOnceFromPoint45ToPoint78AndHeldOnAStraightLeg) {
    std::vector<ConvoyScript*> convoys;
    // Seven convoys on each of the thirteen routes. That many draws are needed for the later
    // checks that both ends of the speed range are approached, not just respected.
    for (int i = 0; i < 91; ++i) convoys.push_back(&convoy(1 + i % 13));
    frame();
    float lo = 1, hi = 0;
    for (ConvoyScript* c : convoys) {
        EXPECT_GE(c->speed(), 0.45f);
        EXPECT_LE(c->speed(), 0.78f);
        lo = std::min(lo, c->speed());
        hi = std::max(hi, c->speed());
    }
    EXPECT_LT(lo, 0.48f);
    EXPECT_GT(hi, 0.75f);
    std::vector<Vec3> from;
    std::vector<int> leg;
    for (ConvoyScript* c : convoys) {
        from.push_back(c->gameObject().position());
        leg.push_back(c->currentPoint());
    }
    const double t0 = world->clock().time;
    world->advance(100);
    const double dt = world->clock().time - t0;
    int straight = 0;
    for (std::size_t i = 0; i < convoys.size(); ++i) {
        // A convoy that changed its point has turned, and the straight distance between its two
        // positions would be shorter than the way it sailed, so it is left out. The count of
        // straight runs then guards against a test that compares almost nothing.
        if (convoys[i]->currentPoint() != leg[i]) continue;
        ++straight;
        const double moved = glm::length(convoys[i]->gameObject().position() - from[i]);
        EXPECT_NEAR(moved, convoys[i]->speed() * dt, 0.01 * moved);
    }
    EXPECT_GT(straight, 70);
}

TEST_F(Convoy, TakesTheNextPointWithinTwentyAndGoesFromNineStraightBackToOne) {
    ConvoyScript& c = convoy(11);
    // Set before the first frame, because the speed is drawn when the convoy starts. Equal limits
    // leave the draw no choice.
    c.minSpeed = c.maxSpeed = 240;  // round the route in about a minute
    frame();
    std::vector<int> sequence{c.currentPoint()};
    Vec3 lastTarget = c.target();
    for (int i = 0; i < 30000 && sequence.size() < 24; ++i) {
        // The position before the step is the one to measure from: the convoy decides on its next
        // point from there and moves on in the same frame.
        const Vec3 before = c.gameObject().position();
        frame();
        if (c.currentPoint() != sequence.back()) {
            // The switch came in the frame the convoy was first within the radius.
            EXPECT_LT(glm::length(lastTarget - before), 20);
            // At 240 units a second a frame covers 4 units, so the first position inside the
            // radius of 20 is still about 16 or more from the point. A distance of 15 or less
            // would mean the switch came late.
            EXPECT_GT(glm::length(lastTarget - before), 15);
            sequence.push_back(c.currentPoint());
            lastTarget = c.target();
        }
        // Always turned toward the point it steers for, at the aim height.
        const Vec3 aim(c.target().x, c.deptTarget, c.target().z);
        // Read after the step, so in the frame of a switch the convoy must already face its new
        // point. A dot product of 0.999 allows a little over 2.5 degrees.
        const Vec3 ahead = glm::normalize(aim - c.gameObject().position());
        ASSERT_GT(glm::dot(ahead, c.gameObject().forward()), 0.999);
    }
    ASSERT_GE(sequence.size(), 24u);
    for (std::size_t i = 1; i < sequence.size(); ++i) {
        // Twenty-four entries hold 23 switches, more than two rounds of nine, so the step from 9
        // to 1 is seen at least twice whatever the start point.
        const int expected = sequence[i - 1] == 9 ? 1 : sequence[i - 1] + 1;
        EXPECT_EQ(sequence[i], expected) << "after " << sequence[i - 1];
    }
    EXPECT_EQ(std::count(sequence.begin(), sequence.end(), 10), 0);
    EXPECT_EQ(std::count(sequence.begin(), sequence.end(), 0), 0);
}

// `height` is relative to the convoy object and is added to its y before the boat is placed.
struct ConvoyApproach {
    double horizontal, height;
    bool materialises;
};

TEST_F(Convoy, MaterialisesOnlyCloserThanTwelveHundredMeasuredIn3D) {
    // Across and below the convoy object.
    const ConvoyApproach cases[] = {
        {1100, -5, true},   {1199.9, 0, true},
        {1200.1, 0, false}, {1195, -145, false},  // 1203.8 in all
        {1180, -145, true},                       // 1188.9 in all
        {1500, 0, false},
    };
    for (const ConvoyApproach& a : cases) {
        // Builds a new world with the next seed for each case. This destroys the old one, so
        // convoys and ships from the previous round must not be used after it.
        SetUp();
        ConvoyScript& c = convoy(5);
        frame();
        boatAt(c, a.horizontal, c.gameObject().position().y + a.height);
        // Eight frames are enough for the largest group. The boat lies abeam, so the convoy's own
        // way of about 0.1 units in that time hardly changes the distance, and the cases 0.1
        // either side of 1200 hold.
        frame(8);
        SCOPED_TRACE(std::to_string(a.horizontal) + " across, " + std::to_string(a.height));
        EXPECT_EQ(!ships().empty(), a.materialises) << "distance " << c.distance();
        EXPECT_EQ(c.groupDrawn() || c.groupPresent(), a.materialises);
    }
}

// boat() is never called here, so no "Igrok" object exists. The convoy then reports an infinite
// distance, which is below no threshold.
TEST_F(Convoy, WithNoBoatNoGroupEverAppears) {
    ConvoyScript& c = convoy(6);
    world->setTimeScale(55);
    frame(600);
    EXPECT_TRUE(std::isinf(c.distance()));
    EXPECT_TRUE(ships().empty());
    EXPECT_FALSE(c.groupDrawn());
}

TEST_F(Convoy, AGroupOfEachSizeHasItsRowsInOrderOneShipAFrame) {
    const char* types[] = {"suh2Pr", "suh1Pr", "esm2", "esm1", "drdPref", "suh1Pr"};
    for (int size = 1; size <= 6; ++size) {
        SCOPED_TRACE("size " + std::to_string(size));
        SetUp();
        ConvoyScript& c = convoy(7);
        c.minNumber = c.maxNumber = size;
        // This frame lets the convoy take its route before the boat is there, so that from here on
        // frame k is the one that makes ship k.
        frame();
        boatAt(c, 600);
        for (int k = 1; k <= size; ++k) {
            // Overwritten before each frame, so a report written again with a later ship would
            // show even if its words were the same.
            ButtonManagerFields::message = "before";
            frame();
            ASSERT_EQ(static_cast<int>(ships().size()), k);
            // The report comes with the first ship only.
            if (k == 1)
                EXPECT_NE(ButtonManagerFields::message, "before");
            else
                EXPECT_EQ(ButtonManagerFields::message, "before");
            // The name is the convoy's name, the row and a zero: row 3 of convoy 7 is "730", on
            // station "7/target_3".
            GameObject* ship = world->find("7" + std::to_string(k) + "0");
            ASSERT_NE(ship, nullptr) << "ship " << k;
            auto* s = ship->get<StandInShip>();
            EXPECT_EQ(s->type, types[k - 1]);
            EXPECT_EQ(s->stationPath, "7/target_" + std::to_string(k));
            GameObject* station = c.gameObject().find("target_" + std::to_string(k));
            EXPECT_EQ(s->station.get(), station);
            EXPECT_LT(glm::length(ship->position() - station->position()), 1.0);
            // Ships are turned half round from the convoy object's own heading. Their pitch is
            // checked separately: they stand level, whatever tilt the convoy has from steering for
            // its aim height.
            EXPECT_LT(convoyAngleGap(ship->eulerAngles().y, c.gameObject().eulerAngles().y - 180),
                      0.01);
            EXPECT_LT(convoyAngleGap(ship->eulerAngles().x, 0), 0.01);
            // The group counts as present only from its last ship on, not while it is being made.
            EXPECT_EQ(c.groupPresent(), k == size);
        }
        EXPECT_EQ(MenuScriptFields::numberBoatConvoi, size);
        EXPECT_FALSE(MenuScriptFields::premSlider);
        EXPECT_EQ(map->resets, 1);
        // Further frames with the boat still near must neither add ships nor reset the time slider
        // again.
        frame(5);
        EXPECT_EQ(static_cast<int>(ships().size()), size);
        EXPECT_EQ(map->resets, 1);
    }
}

// Six hundred groups give about 100 of each size, and the bounds are 70 and 130. A range that left
// out 6, or a size kept from one group to the next, would fail here.
TEST_F(Convoy, TheGroupSizeIsOneToSixBothEndsIncludedAndRedrawnAfterEachDeparture) {
    ConvoyScript& c = convoy(3);
    frame();
    std::map<int, int> sizes;
    constexpr int kGroups = 600;
    for (int g = 0; g < kGroups; ++g) {
        boatAt(c, 500);
        frame(7);
        ASSERT_TRUE(c.groupPresent());
        ++sizes[c.groupSize()];
        // Departure leaves the ships in the world, so the test removes them itself before the next
        // group; otherwise they would pile up over 600 rounds.
        for (GameObject* s : ships()) world->destroy(s);
        boatAt(c, 2100);
        frame();
        ASSERT_FALSE(c.groupPresent());
    }
    EXPECT_EQ(sizes.begin()->first, 1);
    EXPECT_EQ(sizes.rbegin()->first, 6);
    EXPECT_EQ(sizes.size(), 6u);
    for (auto [size, n] : sizes) {
        EXPECT_GT(n, kGroups / 6 * 0.7) << size;
        EXPECT_LT(n, kGroups / 6 * 1.3) << size;
    }
}

// Each ship reads its station from the one shared `targetName` while it is being created. A convoy
// that set the field too early or too late would have its ships bind to another convoy's points,
// which shows only when many make ships in the same frames.
TEST_F(Convoy, ThirteenConvoysMakingShipsInTheSameFramesEachKeepTheirOwnStations) {
    std::vector<ConvoyScript*> convoys;
    for (int n = 1; n <= 13; ++n) {
        ConvoyScript& c = convoy(n);
        c.minNumber = c.maxNumber = 6;
        c.distCreate = 100000;  // every convoy near the boat at once
        convoys.push_back(&c);
    }
    boat().setPosition({0, 0, 30000});
    frame(7);
    ASSERT_EQ(ships().size(), 13u * 6u);
    for (GameObject* ship : ships()) {
        const auto* s = ship->get<StandInShip>();
        const GameObject* station = s->station.get();
        ASSERT_NE(station, nullptr) << ship->name();
        const std::string& convoyName = station->parent()->name();
        // Rows have one digit, so the last character is the row. Station "target_3" under convoy
        // "12" belongs to ship "1230".
        const char row = station->name().back();
        EXPECT_EQ(ship->name(), convoyName + row + "0");
        EXPECT_LT(glm::length(ship->position() - station->position()), 30.0) << ship->name();
    }
}

TEST_F(Convoy, TheReportInEachLanguage) {
    struct Row {
        convoy::SightingText key;
        const char* text[5];
    };
    const Row table[] = {
        {convoy::SightingText::ShipsOnHorizon,
         {"Captain, ships on the horizon!", "Капитан, корабли на горизонте!",
          "Capitão, navios no horizonte!", "Capitaine, des navires à l'horizon\u00a0!",
          "Capitano, navi all'orizzonte!"}},
        {convoy::SightingText::SmokeOnHorizon,
         {"Captain, smoke is on the horizon!", "Капитан, на горизонте дым!",
          "Capitão, há fumo no horizonte!", "Capitaine, de la fumée à l'horizon\u00a0!",
          "Capitano, c'è fumo all'orizzonte!"}},
        {convoy::SightingText::ShipsSpotted,
         {"Captain, ships are spotted.", "Капитан, замечены корабли.", "Capitão, navios avistados.",
          "Capitaine, des navires sont en vue.", "Capitano, avvistate delle navi."}},
        {convoy::SightingText::EnemyShips,
         {"Enemy ships!", "Вражеские корабли!", "Navios inimigos!", "Navires ennemis\u00a0!",
          "Navi nemiche!"}},
        {convoy::SightingText::SmokeSighted,
         {"Captain, smoke is on the horizon!", "Капитан, вижу дым на горизонте!",
          "Capitão, fumaça à vista no horizonte!", "Capitaine, une fumée sur l'horizon\u00a0!",
          "Capitano, del fumo sull'orizzonte!"}},
    };
    for (const Row& r : table)
        for (int lng = 0; lng < 5; ++lng) EXPECT_EQ(convoy::sightingText(r.key, lng), r.text[lng]);
    // Texts two and five: the same English, other words in the other four languages.
    for (int lng = 1; lng < 5; ++lng)
        EXPECT_NE(convoy::sightingText(convoy::SightingText::SmokeOnHorizon, lng),
                  convoy::sightingText(convoy::SightingText::SmokeSighted, lng));
    // A language outside 0 to 4 gives a result that tests false, which callers have to check
    // before using the text.
    EXPECT_FALSE(convoy::sightingText(convoy::SightingText::EnemyShips, 5));
    EXPECT_FALSE(convoy::sightingText(convoy::SightingText::EnemyShips, -1));

    // Drawn from all five, in the player's language; time back at 1x with it.
    std::set<std::string> heard;
    // Russian, because there all five texts differ. In English the second and fifth are the same,
    // and the set could hold only four.
    MenuScriptFields::lng = 1;
    for (int i = 0; i < 120; ++i) {
        // Every world gets its own seed. With a single seed the 120 rounds would repeat one draw,
        // and the set would never fill.
        SetUp();
        MenuScriptFields::lng = 1;
        ConvoyScript& c = convoy(2);
        frame();
        // Raised first, so that the return to 1 is a change the test can see.
        world->setTimeScale(55);
        boatAt(c, 700);
        frame();
        EXPECT_EQ(world->clock().timeScale, 1);
        heard.insert(ButtonManagerFields::message);
    }
    std::set<std::string> russian;
    for (const Row& r : table) russian.insert(r.text[1]);
    EXPECT_EQ(heard, russian);
    // A language the game does not have leaves the line as it was; time still comes back.
    SetUp();
    // The language is outside the table, so there is no text to show, but the time reset must not
    // depend on having one.
    MenuScriptFields::lng = 9;
    ButtonManagerFields::message = "unchanged";
    ConvoyScript& c = convoy(2);
    frame();
    world->setTimeScale(20);
    boatAt(c, 700);
    frame();
    EXPECT_EQ(ButtonManagerFields::message, "unchanged");
    EXPECT_EQ(world->clock().timeScale, 1);
    // The language is shared state that outlives this test's world, so it is put back for the
    // tests that follow.
    MenuScriptFields::lng = 0;
}

using ConvoyLock = ConvoySea;

// Steps across the limit of 250 from both sides: 251 leaves the slider free, 248 takes it, 252
// frees it again. The boat is placed anew before each frame, so the distance holds while the
// convoy sails on.
TEST_F(ConvoyLock, HeldWithinTwoFiftyOfItsOwnGroupAfloatOnly) {
    ConvoyScript& c = convoy(4);
    c.minNumber = c.maxNumber = 3;
    frame();
    keepAt(c, 600, 4);
    ASSERT_TRUE(c.groupPresent());
    EXPECT_FALSE(map->locked);
    // Making the group has already reset the slider once, so the count is compared with this
    // value, not with zero.
    const int resets = map->resets;
    keepAt(c, 251, 3);
    EXPECT_FALSE(map->locked);
    world->setTimeScale(10);
    keepAt(c, 248, 1);
    EXPECT_TRUE(map->locked);
    EXPECT_TRUE(c.holdsSliderLock());
    EXPECT_EQ(map->resets, resets + 1);
    EXPECT_EQ(world->clock().timeScale, 1);
    keepAt(c, 120, 5);
    EXPECT_EQ(map->resets, resets + 1);  // held, not reset again
    keepAt(c, 252, 1);
    EXPECT_FALSE(map->locked);
    keepAt(c, 200, 1);
    EXPECT_TRUE(map->locked);
    // The group sunk: nothing of it floats, so the slider comes free and stays free.
    for (GameObject* s : ships()) s->get<StandInShip>()->afloat = false;
    keepAt(c, 200, 1);
    EXPECT_FALSE(map->locked);
    // The shared mark alone must not bring the lock back; the convoy has to find a ship of its own
    // afloat.
    MenuScriptFields::premSlider = false;  // another convoy drew a group meanwhile
    keepAt(c, 100, 5);
    EXPECT_FALSE(map->locked);
    EXPECT_FALSE(c.holdsSliderLock());
    // Ships gone altogether count the same.
    for (GameObject* s : ships()) world->destroy(s);
    keepAt(c, 100, 3);
    EXPECT_FALSE(map->locked);
}

// The lock belongs to the convoy that took it. Two convoys share one slider and one `premSlider`
// mark, so a departure that simply unlocked the slider would free it beside a group still close to
// the boat.
TEST_F(ConvoyLock, AnotherConvoysDepartureNeverFreesIt) {
    ConvoyScript& near = convoy(4);
    ConvoyScript& other = convoy(4);
    frame();
    // Two groups in sight: the boat 200 from one, the other 900 beyond it.
    other.gameObject().setPosition(near.gameObject().position() + Vec3(0, 0, 900));
    // With the boat 200 from one convoy and the other 900 away from that, the second is between
    // 700 and 1100 off: near enough to make its group, too far to hold the slider.
    keepAt(near, 200, 8);
    ASSERT_TRUE(near.groupPresent() && other.groupPresent());
    ASSERT_TRUE(map->locked);
    // The other convoy sails off out of reach: its group counts as gone.
    other.gameObject().setPosition(near.gameObject().position() + Vec3(0, 0, 3000));
    // At 3000 between the convoys the boat is at least 2800 from the other, well past the 2000 at
    // which a group departs.
    keepAt(near, 200, 1);
    EXPECT_FALSE(other.groupPresent());
    EXPECT_TRUE(MenuScriptFields::premSlider);  // the shared mark says time is free...
    keepAt(near, 200, 10);
    EXPECT_TRUE(map->locked);  // ...but the group beside the boat still holds it
    EXPECT_TRUE(near.holdsSliderLock());
    keepAt(near, 300, 1);
    EXPECT_FALSE(map->locked);
}

TEST_F(ConvoyLock, TwoGroupsNearFreeTheSliderWhenTheLastLetsGo) {
    ConvoyScript& a = convoy(4);
    ConvoyScript& b = convoy(4);
    frame();
    // Both on the same stretch of sea: b put beside a.
    b.gameObject().setPosition(a.gameObject().position() + Vec3(0, 0, 150));
    keepAt(a, 600, 7);
    ASSERT_TRUE(a.groupPresent() && b.groupPresent());
    keepAt(a, 100, 2);
    ASSERT_TRUE(a.holdsSliderLock() && b.holdsSliderLock());
    // Out of a's reach but still within b's: b keeps it.
    b.gameObject().setPosition(a.gameObject().position() + Vec3(0, 0, 600));
    // The boat is now 200 from b and 400 from a, so only a lets go. The later move to 400 beyond b
    // puts it 1000 from a, out of reach of both.
    boat().setPosition(b.gameObject().position() + Vec3(0, -5, -200));
    frame();
    EXPECT_FALSE(a.holdsSliderLock());
    EXPECT_TRUE(b.holdsSliderLock());
    EXPECT_TRUE(map->locked);
    boat().setPosition(b.gameObject().position() + Vec3(0, -5, 400));
    frame();
    EXPECT_FALSE(a.holdsSliderLock() || b.holdsSliderLock());
    EXPECT_FALSE(map->locked);
}

TEST_F(Convoy, BeyondTwoThousandTheGroupDepartsAndEveryTorpedoIsSwept) {
    ConvoyScript& c = convoy(9);
    frame();
    keepAt(c, 600, 7);
    ASSERT_TRUE(c.groupPresent());
    const std::size_t made = ships().size();
    // Bare objects that have nothing to do with this convoy: the sweep goes by the tag "Torpeda"
    // over the whole world, and "Finish" is not touched.
    for (int i = 0; i < 3; ++i) world->create("torpedo").setTag("Torpeda");
    world->create("straight run").setTag("Finish");
    // A group is made below 1200 but departs only beyond 2000. In between it is kept, so a boat
    // moving about near either limit does not make and lose groups in turn.
    keepAt(c, 1995, 3);
    EXPECT_TRUE(c.groupPresent());
    EXPECT_EQ(world->findAllWithTag("Torpeda").size(), 3u);
    keepAt(c, 2005, 1);
    EXPECT_FALSE(c.groupPresent());
    EXPECT_TRUE(MenuScriptFields::premSlider);
    EXPECT_TRUE(world->findAllWithTag("Torpeda").empty());
    EXPECT_EQ(world->findAllWithTag("Finish").size(), 1u);  // still in its straight run
    EXPECT_EQ(ships().size(), made);                        // the ships go by themselves
    // Back within 1200: a fresh group with its report.
    for (GameObject* s : ships()) world->destroy(s);
    // Emptied so that the new group's report can be told from the first one's.
    ButtonManagerFields::message.clear();
    keepAt(c, 1190, 7);
    EXPECT_TRUE(c.groupPresent());
    EXPECT_FALSE(ButtonManagerFields::message.empty());
    EXPECT_EQ(MenuScriptFields::numberBoatConvoi, c.groupSize());
}

TEST_F(Convoy, MarkersOnlyWhileTheBoatIsBeyondEighteenHundred) {
    ConvoyScript& c = convoy(10);
    frame();
    const double firstDue = c.nextMarkerTime();
    EXPECT_GE(firstDue, 1000);
    // The interval is counted from the convoy's start, a fraction of a second after zero, hence
    // the extra second.
    EXPECT_LE(firstDue, 3500 + 1);
    world->setTimeScale(55);
    while (world->clock().time <= firstDue + 60) keepAt(c, 1795, 1);
    EXPECT_TRUE(convoyMarkers(*world).empty());
    EXPECT_EQ(c.nextMarkerTime(), firstDue);  // the expired timer waits
    // The timer ran out long before, so the first frame beyond 1800 drops the marker at once, and
    // only then is the next interval drawn.
    keepAt(c, 1805, 1);
    const std::vector<GameObject*> dropped = convoyMarkers(*world);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_LT(glm::length(dropped[0]->position() - c.gameObject().position()), 1.0);
    const Vec3 up = dropped[0]->rotation() * Vec3(0, 0, 1);
    EXPECT_NEAR(up.y, -1, 1e-9);  // laid flat: its forward axis points down into the sea
    const double interval = c.nextMarkerTime() - world->clock().time;
    EXPECT_GE(interval, 1000 - 1);
    EXPECT_LE(interval, 3500);
    ASSERT_NE(dropped[0]->get<DeleteLable>(), nullptr);
    ASSERT_NE(dropped[0]->find("MapSymbol"), nullptr);
}

// There is no boat, and the infinite distance counts as far away, so markers come whenever they
// are due. A changed due time stands for a dropped marker, which spares the test from following
// the marker objects.
TEST_F(Convoy, MarkersComeAtIntervalsOfAThousandToThirtyFiveHundredSeconds) {
    std::vector<ConvoyScript*> convoys;
    for (int n = 1; n <= 13; ++n) convoys.push_back(&convoy(n));
    frame();
    std::vector<double> due;
    for (ConvoyScript* c : convoys) due.push_back(c->nextMarkerTime());
    world->setTimeScale(55);
    std::vector<double> intervals;
    while (world->clock().time < 40000) {
        frame();
        for (std::size_t i = 0; i < convoys.size(); ++i)
            if (convoys[i]->nextMarkerTime() != due[i]) {
                intervals.push_back(convoys[i]->nextMarkerTime() - world->clock().time);
                due[i] = convoys[i]->nextMarkerTime();
            }
    }
    // Even if each interval were the longest, 3500 seconds, a convoy would drop 11 markers in
    // 40000 seconds, which makes 143 for thirteen convoys.
    ASSERT_GT(intervals.size(), 100u);
    const auto [lo, hi] = std::minmax_element(intervals.begin(), intervals.end());
    EXPECT_GE(*lo, 1000 - 1e-9);
    EXPECT_LE(*hi, 3500);
    EXPECT_LT(*lo, 1150);
    EXPECT_GT(*hi, 3350);
}

TEST_F(Convoy, NoShipIsMadeWithinAHundredOfTheBoat) {
    ConvoyScript& c = convoy(12);
    frame();
    GameObject* station = c.gameObject().find("target_1");
    for (int i = 0; i < 30; ++i) {
        // Read again in each frame, because the station point is a child of the convoy and sails
        // with it.
        const Vec3 p = station->position();
        boat().setPosition({p.x + 20, -8, p.z});
        frame();
    }
    EXPECT_TRUE(ships().empty());
    // One blocked station point holds back the whole group: no size is drawn either, so no part of
    // the group appears at its free points.
    EXPECT_FALSE(c.groupDrawn());
    // Clear of every station point, the group appears.
    keepAt(c, 170, 7);
    EXPECT_TRUE(c.groupPresent());
    for (GameObject* s : ships())
        EXPECT_GT(std::hypot(s->position().x - boat().position().x,
                             s->position().z - boat().position().z),
                  100);
}

TEST_F(Convoy, AMissingStationPointSkipsItsRowAndLowersTheCount) {
    ConvoyScript& c = convoy(13);
    c.minNumber = c.maxNumber = 4;
    GameObject* third = c.gameObject().find("target_3");
    // Taken off the convoy first, so that a search among its children no longer finds it, then
    // destroyed before the convoy's first frame.
    third->setParent(nullptr);
    world->destroy(third);
    frame();
    keepAt(c, 600, 6);
    EXPECT_TRUE(c.groupPresent());
    EXPECT_EQ(ships().size(), 3u);
    EXPECT_NE(world->find("1310"), nullptr);
    EXPECT_NE(world->find("1320"), nullptr);
    // The rows after the gap keep their own numbers: the fourth ship is still "1340", and the
    // missing row's name stays unused. The count reported is 3, the ships made, though the size
    // drawn was 4.
    EXPECT_EQ(world->find("1330"), nullptr);
    EXPECT_NE(world->find("1340"), nullptr);
    EXPECT_EQ(MenuScriptFields::numberBoatConvoi, 3);
}

}  // namespace
}  // namespace tf::test
