#pragma once
// A small sea for the convoys: "ScriptObject" with the route tables and a sea map that only
// records what it is asked, a boat that is a bare object, and stand-in ships that bind to their
// station point the way the real ones do, by reading `ConvoyScript.targetName` while they are
// being created.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "career/career_links.hpp"
#include "content/convoy/convoy_content.hpp"
#include "content/game_scene.hpp"
#include "convoy/convoy_script.hpp"
#include "convoy/point_convoi.hpp"
#include "engine/world.hpp"

namespace tf::test {

class RecordingMap : public Script<RecordingMap>, public SeaMapLink {
  public:
    static constexpr std::string_view kClassName = "MapWay";
    void setSlaider() override {
        ++resets;
        world().setTimeScale(1);
    }
    void enabledSlider() override { locked = false; }
    void desableSlider() override { locked = true; }
    void resetOut() override {}
    void closeMap() override {}
    double timeScaleInForce() const override { return 1; }
    void dangerToBoat(MapDanger) override {}

    int resets = 0;
    bool locked = false;
};

// A ship of the group as the convoy sees it: it takes its station at its creation.
class StandInShip : public Script<StandInShip> {
  public:
    static constexpr std::string_view kClassName = "StandInShip";
    void awake() override {
        stationPath = ConvoyScriptFields::targetName;
        station = ObjectRef(world().find(stationPath));
    }

    std::string type;
    std::string stationPath;
    ObjectRef station;
    bool afloat = true;
};

inline Template standInShip(std::string type) {
    Template t;
    t.name = type;
    t.build = [type](World& w) -> GameObject& {
        GameObject& o = w.create(type);
        o.setTag("Enemy");
        o.add<StandInShip>().type = type;
        return o;
    };
    return t;
}

inline void useStandInShips(ConvoyScript& c) {
    c.suh1Pr = standInShip("suh1Pr");
    c.suh2Pr = standInShip("suh2Pr");
    c.esm1 = standInShip("esm1");
    c.esm2 = standInShip("esm2");
    c.drdPref = standInShip("drdPref");
    c.shipAfloat = [](const GameObject& ship) {
        const auto* s = ship.get<StandInShip>();
        return !s || s->afloat;
    };
}

class ConvoySea : public ::testing::Test {
  protected:
    void SetUp() override {
        static const bool registered = [] {
            content::registerSharedFields();
            return true;
        }();
        (void)registered;
        // Each new sea of a test draws afresh.
        WorldOptions options;
        options.seed = nextSeed++;
        world = std::make_unique<World>(std::move(options));
        GameObject& so = world->create("ScriptObject");
        routes = &so.add<PointConvoi>();
        map = &so.add<RecordingMap>();
    }

    // As the headquarters does it: created, then named. The convoy takes its route at its start.
    ConvoyScript& convoy(int number, bool standIns = true) {
        GameObject* o = world->instantiate(content::convoyTemplate());
        EXPECT_NE(o, nullptr);
        o->setName(std::to_string(number));
        auto* c = o->get<ConvoyScript>();
        if (standIns) useStandInShips(*c);
        return *c;
    }
    GameObject& boat() {
        if (GameObject* b = world->find("Igrok")) return *b;
        return world->create("Igrok");
    }
    // The boat at `distance` from the convoy, horizontally, on the side away from its way.
    void boatAt(const ConvoyScript& c, double distance, double height = 0) {
        const GameObject& o = c.gameObject();
        Vec3 side = o.right();
        side.y = 0;
        side = glm::normalize(side);
        const Vec3 p = o.position() + side * distance;
        boat().setPosition({p.x, height, p.z});
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) world->step(1.0 / 60);
    }
    // The boat kept at a distance from the convoy, frame after frame.
    void keepAt(const ConvoyScript& c, double distance, int frames) {
        for (int i = 0; i < frames; ++i) {
            boatAt(c, distance);
            frame();
        }
    }
    std::vector<GameObject*> ships() const { return world->findAllWithTag("Enemy"); }

    std::uint64_t nextSeed = 7;
    std::unique_ptr<World> world;
    PointConvoi* routes = nullptr;
    RecordingMap* map = nullptr;
};

}  // namespace tf::test
