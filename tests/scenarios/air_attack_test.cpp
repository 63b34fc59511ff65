// The enemy in the air in the game's own scene, driven through the console like a player: the
// alarm brought forward sends an aircraft as the boat puts to sea, the time acceleration drops
// to 1, and it dives on the surfaced boat with its gun until her hull is gone; a boat deep down
// is never attacked; the boat's machine gun brings an aircraft down for the crew's credit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "air/air_move.hpp"
#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/shared_fields.hpp"
#include "engine/world.hpp"
#include "player/button_manager.hpp"

namespace tf {
namespace {

void registerAirAttackFields() {
    static const bool done = [] {
        content::registerSharedFields();
        return true;
    }();
    (void)done;
}

// Counts the aircraft's bullets that reach the boat.
class BulletCount : public Script<BulletCount> {
  public:
    static constexpr std::string_view kClassName = "BulletCount";
    void onParticleCollision(GameObject& emitter) override {
        if (emitter.compareTag("Air")) ++hits;
    }
    int hits = 0;
};

class AirAttack : public ::testing::Test {
  protected:
    void SetUp() override {
        registerAirAttackFields();
        WorldOptions o;
        o.physicsBudgetSeconds = 0;
        world = std::make_unique<World>(std::move(o));
        content::buildGameScene(*world);
        console = std::make_unique<Console>(*world);
        content::addConsoleCommands(*world, *console);
        run("frames 2");  // the headquarters places the first boat behind the menu
    }
    std::string run(const std::string& line) {
        Console::Result r = console->execute(line);
        EXPECT_FALSE(r.error) << line << " -> " << r.line;
        return r.line;
    }
    double number(const std::string& line) { return std::strtod(run(line).c_str(), nullptr); }

    // Boat `type` in the open gulf (46 m of water), the headquarters left for sea.
    void atSea(int type) {
        run("call MenuScript.offMenu");
        run("call OfficeButton.pressOffice");
        run("wait 5.5");
        ASSERT_EQ(run("ui officeObject").find("shown"), 0u);
        run("set MenuScript.numPlayerBoat " + std::to_string(type));
        run("call OfficeButton.setBoat");
        run("place Igrok 20000 -0.75 0 90");
        run("call OfficeButton.pressExitOffice");
        run("wait 5.5");
        ASSERT_EQ(run("ui buttonPanel").find("shown"), 0u) << "at sea";
        ASSERT_TRUE(number("get OfficeButton.sumPeriod") > number("time") + 900);
    }
    // The next alarm `seconds` from now.
    void alarmIn(double seconds) {
        run("set OfficeButton.sumPeriod " + std::to_string(number("time") + seconds));
    }
    // The first aircraft (its gun, shown while it fires, carries the aircraft's tag too).
    AirMove* aircraft() const {
        for (GameObject* o : world->findAllWithTag("Air"))
            if (auto* a = o->get<AirMove>()) return a;
        return nullptr;
    }
    GameObject* boat() const { return world->find("Igrok"); }
    // An aircraft that sees her: one that sees no farther than the 1000 it was sent out leaves
    // at once, and the next alarm (brought forward) sends another.
    AirMove* attacker() {
        for (int alarms = 1; alarms < 12; ++alarms) {
            run("wait 5");
            for (GameObject* o : world->findAllWithTag("Air"))
                if (auto* a = o->get<AirMove>(); a && a->range != 3) return a;
            alarmIn(0);
            run("frames 1");
        }
        return nullptr;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<Console> console;
};

TEST_F(AirAttack, ABroughtForwardAlarmSendsAnAircraftThatAttacksTheSurfacedBoat) {
    atSea(3);  // the Osetr, 12 long: 150 of hull
    auto& count = boat()->add<BulletCount>();
    run("timescale 20");
    alarmIn(30);
    run("wait 20");
    EXPECT_EQ(aircraft(), nullptr);
    run("wait 15");
    AirMove* plane = aircraft();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(run("get ButtonManager.message"), "\"Aircraft detected!\"");
    EXPECT_EQ(run("timescale"), "1") << "the alarm takes the time acceleration off";
    const Vec3 d = plane->gameObject().position() - boat()->position();
    EXPECT_NEAR(std::hypot(d.x, d.z), 1000, 30);
    plane = attacker();
    ASSERT_NE(plane, nullptr) << "an aircraft that sees her";
    // It comes in, dives, fires and pulls out, again and again; should it go (lost to view, or
    // into a ship of a convoy passing), the next alarm sends another.
    ObjectRef ref(&plane->gameObject());
    bool attacked = false, dived = false, pulledOut = false;
    double lowest = 1e9;
    int sent = 1;
    for (int s = 0; s < 900; ++s) {
        run("wait 1");
        if (!ref || plane->range == 3 || plane->demageAirPl) {
            plane = attacker();
            ASSERT_NE(plane, nullptr);
            ref = &plane->gameObject();
            ++sent;
        }
        attacked = attacked || plane->range == 2;
        dived = dived || plane->targetAngleX < -4;
        lowest = std::min(lowest, ref->position().y);
        pulledOut = pulledOut || (attacked && plane->upMode && plane->range == 1);
        if (pulledOut && number("get ButtonManager.healtBody") < 75) break;
    }
    EXPECT_LE(sent, 4);
    EXPECT_TRUE(attacked);
    EXPECT_TRUE(dived);
    EXPECT_TRUE(pulledOut);
    EXPECT_GT(lowest, 0.53) << "it pulls out above the sea";
    // Each bullet takes 10 of her 150, faster than her crew mends it.
    EXPECT_LT(number("get ButtonManager.healtBody"), 75) << "her hull falls";
    EXPECT_GE(count.hits, 5) << "its bullets reach the boat";
}

TEST_F(AirAttack, ABoatTwentyDownIsNeverAttacked) {
    atSea(1);
    auto& count = boat()->add<BulletCount>();
    run("call ButtonManager.targetDept20");
    for (int s = 0; s < 60 && number("get ButtonManager.currentDept") > -17; ++s) run("wait 10");
    ASSERT_LT(number("get ButtonManager.currentDept"), -16);
    alarmIn(1);
    run("wait 2");
    AirMove* plane = aircraft();
    ASSERT_NE(plane, nullptr);
    ObjectRef ref(&plane->gameObject());
    run("wait 4");
    ASSERT_TRUE(ref);
    EXPECT_EQ(plane->range, 3) << "it cannot see her: it leaves";
    for (int s = 0; s < 40 && ref; ++s) run("wait 10");
    EXPECT_EQ(count.hits, 0);
    EXPECT_FALSE(ref) << "removed far out";
    EXPECT_EQ(aircraft(), nullptr);
}

TEST_F(AirAttack, TheBoatsMachineGunBringsAnAttackerDownForTheCrewsCredit) {
    atSea(3);  // the Osetr: deck gun and machine gun
    run("call ButtonManager.pressMashGunButton");
    const int kills = static_cast<int>(number("get MenuScript.airDemage"));
    alarmIn(1);
    AirMove* plane = attacker();
    ASSERT_NE(plane, nullptr);
    ObjectRef ref(&plane->gameObject());
    GameObject* mount = boat()->find("PrefMashGun/Cylinder");
    ASSERT_NE(mount, nullptr);
    bool firing = false;
    bool down = false;
    // The gunner keeps the gun on the aircraft, leading it, and fires once it is in range.
    for (int f = 0; f < 60 * 240 && ref && !down; ++f) {
        const Vec3 p = ref->position();
        const Vec3 v = ref->get<RigidBody>()->velocity();
        const double range = glm::length(p - mount->position());
        mount->lookAt(p + v * (range / 100.0));
        // Pressed again now and then: a hit on the boat may have made her gunner let go.
        if (range < 250 && (!firing || f % 30 == 0)) {
            run("call ButtonManager.OnFireMashGunButton");
            firing = true;
        } else if (range >= 250 && firing) {
            run("call ButtonManager.OffFireMashGunButton");
            firing = false;
        }
        run("frames 1");
        down = ref && plane->demageAirPl;
    }
    ASSERT_TRUE(down) << "shot down";
    EXPECT_EQ(static_cast<int>(number("get MenuScript.airDemage")), kills + 1);
    EXPECT_EQ(run("store get airDemageSh"), "int " + std::to_string(kills + 1));
    // It noses into the sea trailing full smoke, splashes and is gone.
    EXPECT_GE(plane->smokeParticleLimit(), 500);
    run("call ButtonManager.OffFireMashGunButton");
    bool splashed = false;
    for (int s = 0; s < 120 && ref && !splashed; ++s) {
        run("wait 0.5");
        splashed = ref && !plane->premFsplesk;
    }
    EXPECT_TRUE(splashed);
    run("wait 31");
    EXPECT_FALSE(ref);
    EXPECT_EQ(static_cast<int>(number("get MenuScript.airDemage")), kills + 1) << "credited once";
}

}  // namespace
}  // namespace tf
