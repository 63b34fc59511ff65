// Each boat class is defined once, and what is built from it has to agree with itself: the
// model floats on the waterline of her surfaced depth, at periscope depth only the periscope
// shows, she can fire from there, her diesel stops before the periscope goes under, and the
// guns, mines, screws, scripts and sounds of the template are the ones her class names and
// the headquarters shows buttons for.
#include "player/boat_classes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "content/boats/boat_models.hpp"
#include "content/boats/boat_templates.hpp"
#include "content/sounds/sound_bank.hpp"
#include "engine/audio.hpp"
#include "engine/world.hpp"
#include "office/boat_table.hpp"
#include "player/diesel_sound.hpp"
#include "player/submarine_hull.hpp"

namespace tf::test {
namespace {

TEST(BoatClasses, ComeInTheCareersOrderAndOutOfRangeNumbersAreBroughtIn) {
    ASSERT_EQ(kBoatClassCount, 4);
    for (int i = 0; i < kBoatClassCount; ++i) {
        EXPECT_EQ(kBoatClasses[static_cast<std::size_t>(i)]->number, i + 1);
        EXPECT_EQ(&boatClass(i + 1), kBoatClasses[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(&boatClass(0), &kMinnow);
    EXPECT_EQ(&boatClass(-3), &kMinnow);
    EXPECT_EQ(&boatClass(5), &kCrab);
    EXPECT_EQ(office::kBoatTypes, kBoatClassCount);
}

// A boat built from her template in a world where her scripts stay asleep, lying with her
// hull's axis at depth `y`.
class BuiltBoat {
  public:
    BuiltBoat(int number, double y) {
        World::BuildScope scope(world);
        root = world.instantiate(content::boatTemplate(number), Vec3(0, y, 0),
                                 quatFromEuler({0, 0, 0}));
    }
    GameObject* find(std::string_view path) const { return root ? root->find(path) : nullptr; }
    double worldY(std::string_view path) const {
        const GameObject* o = find(path);
        return o ? o->position().y : -1e9;
    }
    // The lowest and highest point of the hull's mesh, in the world.
    std::pair<double, double> hullSpan() const {
        const Mesh& m = *content::boatMeshes(number()).hull;
        auto [lo, hi] = std::minmax_element(m.positions.begin(), m.positions.end(),
                                            [](auto& a, auto& b) { return a.y < b.y; });
        const double y = root->position().y;
        return {y + lo->y, y + hi->y};
    }
    int number() const { return root->get<SubmarineHull>()->definition().number; }

    World world;
    GameObject* root = nullptr;
};

class EachClass : public ::testing::TestWithParam<int> {
  protected:
    const BoatClass& c() const { return boatClass(GetParam()); }
};

TEST_P(EachClass, SurfacedTheSeaLiesBetweenHerKeelAndHerDeck) {
    BuiltBoat b(GetParam(), c().hull.standartDept);
    ASSERT_NE(b.root, nullptr);
    EXPECT_DOUBLE_EQ(content::boatShape(GetParam()).waterline, -c().hull.standartDept);
    const auto [keel, top] = b.hullSpan();
    EXPECT_LT(keel, -0.3) << "the keel is out of the water";
    EXPECT_GT(c().model.deckY + c().hull.standartDept, 0) << "the deck is awash";
    EXPECT_GT(b.worldY("Rubka"), 1.0) << "the bridge is not clear of the sea";
    EXPECT_GT(top, 1.0);
    // Created at the berth at her draught she lies in the water with the tower clear.
    EXPECT_GT(c().berthDraught, 0);
    EXPECT_GT(-c().berthDraught + c().model.towerTop, 0.5);
    EXPECT_LT(-c().berthDraught - c().model.radius, 0);
}

TEST_P(EachClass, AtPeriscopeDepthOnlyThePeriscopeShowsAndTheTubesCanFire) {
    const HullConstants& h = c().hull;
    BuiltBoat b(GetParam(), h.periscopeDept);
    ASSERT_NE(b.root, nullptr);
    const double eyepiece = b.worldY("Per/Periscope");
    EXPECT_GT(eyepiece, 0.2) << "the periscope's head is under water";
    EXPECT_LT(eyepiece, 1.5) << "half the periscope stands out of the water";
    EXPECT_LT(b.worldY("Rubka"), 0) << "the bridge shows";
    EXPECT_LT(c().model.towerTop + h.periscopeDept, -0.3) << "the tower shows";
    EXPECT_LT(b.hullSpan().second, eyepiece);
    // Firing from periscope depth: inside the tubes' depth band.
    EXPECT_LE(h.periscopeDept, h.deptTorpMax);
    EXPECT_GE(h.periscopeDept, h.deptTorpMin);
    EXPECT_LT(h.deptTorpMin, h.deptTorpMax);
    // The diesel and its exhaust run surfaced and stop before the periscope dips; the wake
    // follows her surfaced.
    EXPECT_LT(h.fogOff, h.standartDept);
    EXPECT_GT(h.fogOff, h.periscopeDept);
    EXPECT_LT(h.offSled, h.standartDept);
}

TEST_P(EachClass, GunsMinesAndScrewsAreTheOnesHerClassAndTheHeadquartersName) {
    BuiltBoat b(GetParam(), 0);
    ASSERT_NE(b.root, nullptr);
    const office::BoatRow& row = office::boatRow(GetParam());
    const HullConstants& h = c().hull;

    EXPECT_EQ(b.find("PrefGun") != nullptr, c().deckGun);
    EXPECT_EQ(b.find("PrefGun/Horizont/Vertikal/StartPoint") != nullptr, c().deckGun);
    EXPECT_EQ(row.gunButton, c().deckGun);
    if (c().deckGun) {
        EXPECT_GT(h.numGunMin, 0) << "a deck gun without shells";
        EXPECT_GT(h.numGunMax, h.numGunMin);
        EXPECT_GT(h.startGun, 0);
    }
    if (h.numGunMax == 0) {
        EXPECT_FALSE(c().deckGun);
    }

    // The headquarters hides the barrel at this path on the boats that carry one.
    EXPECT_EQ(b.find("PrefMashGun/Cylinder/Cylinder001/MashGunBoat") != nullptr, c().machineGun);
    EXPECT_EQ(b.find("PrefMashGun/Cylinder/MashGunCam") != nullptr, c().machineGun);
    EXPECT_EQ(row.mashGunButton, c().machineGun);

    EXPECT_EQ(b.find("PointMine") != nullptr, h.numberMine > 0);
    EXPECT_EQ(b.find("vint2") != nullptr, h.propellers == 2);
    EXPECT_NE(b.find("vint1"), nullptr);

    EXPECT_EQ(row.leftArrow, GetParam() > 1);
    EXPECT_EQ(row.rightArrow, GetParam() < kBoatClassCount);
    EXPECT_DOUBLE_EQ(row.draught, c().berthDraught);
}

TEST_P(EachClass, HerScriptsAndDieselClipAreHerClasss) {
    BuiltBoat b(GetParam(), 0);
    ASSERT_NE(b.root, nullptr);
    const auto* hull = b.root->get<SubmarineHull>();
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->className(), c().hullScript);
    EXPECT_EQ(&hull->definition(), &c());
    EXPECT_EQ(b.root->name().substr(0, c().hullScript.size()), c().hullScript);

    GameObject* diesel = b.find("Diesel");
    ASSERT_NE(diesel, nullptr);
    const auto* script = diesel->get<DieselSound>();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->className(), c().dieselScript);
    EXPECT_EQ(&script->definition(), &c());
    const auto* source = diesel->get<AudioSource>();
    ASSERT_TRUE(source && source->clip());
    EXPECT_EQ(source->clip()->name, c().diesel.clip);
    const auto recipes = soundRecipes();
    EXPECT_TRUE(std::any_of(recipes.begin(), recipes.end(),
                            [&](const SoundRecipe& r) { return r.name == c().diesel.clip; }))
        << c().diesel.clip << " is not in the sound bank";
    EXPECT_GT(c().diesel.maxVolume, 0);
    EXPECT_GT(c().diesel.tone.cylinders, 0);
}

// Every part drawn on a boat hangs from the boat: walking out from the hull through parts whose
// bounds touch (within a few centimetres) reaches every drawn part, so none floats apart from
// her, in the headquarters' portrait or at sea. (The rudder once stood a third of a metre
// astern of the hull's tip and the screws, a block floating off the stern.)
TEST_P(EachClass, EveryDrawnPartTouchesTheBoat) {
    BuiltBoat b(GetParam(), 0);
    ASSERT_NE(b.root, nullptr);
    struct Part {
        std::string name;
        glm::dvec3 lo{1e30}, hi{-1e30};
    };
    std::vector<Part> parts;
    std::function<void(const GameObject&)> collect = [&](const GameObject& o) {
        if (!o.activeSelf()) return;
        if (auto* mr = o.get<MeshRenderer>(); mr && mr->mesh && !mr->mesh->positions.empty()) {
            Part p{std::string(o.name())};
            const Mat4 toWorld = o.localToWorld();
            for (const auto& v : mr->mesh->positions) {
                const glm::dvec3 w = glm::dvec3(toWorld * glm::dvec4(glm::dvec3(v), 1));
                p.lo = glm::min(p.lo, w);
                p.hi = glm::max(p.hi, w);
            }
            parts.push_back(p);
        }
        for (const GameObject* c : o.children()) collect(*c);
    };
    collect(*b.root);
    ASSERT_GE(parts.size(), 3u);
    ASSERT_EQ(parts.front().name, b.root->name()) << "the hull is not the first part";
    constexpr double kTouch = 0.03;
    auto touch = [&](const Part& a, const Part& c) {
        for (int k = 0; k < 3; ++k)
            if (a.lo[k] > c.hi[k] + kTouch || c.lo[k] > a.hi[k] + kTouch) return false;
        return true;
    };
    std::vector<bool> reached(parts.size(), false);
    reached[0] = true;
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = 0; j < parts.size() && !reached[i]; ++j)
                if (reached[j] && touch(parts[i], parts[j])) reached[i] = grew = true;
    }
    for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_TRUE(reached[i]) << parts[i].name << " floats apart from the boat, its bounds z "
                                << parts[i].lo.z << " .. " << parts[i].hi.z;
}

INSTANTIATE_TEST_SUITE_P(Boats, EachClass, ::testing::Values(1, 2, 3, 4), [](const auto& info) {
    return std::string(boatClass(info.param).hullScript);
});

}  // namespace
}  // namespace tf::test
