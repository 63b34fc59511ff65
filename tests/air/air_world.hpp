#pragma once
// Open sea with a boat stand-in named "Igrok" for the aircraft to hunt: a fixed box tagged
// "Player" that counts the aircraft's bullets and the bodies that touch it, and the scene's own
// aircraft and balloon templates.
#include <memory>
#include <string>
#include <vector>

#include "air/air_move.hpp"
#include "air/shar_move.hpp"
#include "content/game_scene.hpp"
#include "content/scene_templates.hpp"
#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "player/button_manager_fields.hpp"

namespace tf::test {

inline void registerFieldsOnce() {
    static const bool done = [] {
        content::registerSharedFields();
        return true;
    }();
    (void)done;
}

// The boat's side of a hit: particles from the aircraft's gun, and bodies touching her.
class HitCounter : public Script<HitCounter> {
  public:
    static constexpr std::string_view kClassName = "HitCounter";
    void onParticleCollision(GameObject& emitter) override {
        ++particles;
        emitterTags.push_back(emitter.tag());
    }
    void onCollisionEnter(const Collision& c) override { tags.push_back(c.tag); }
    int particles = 0;
    std::vector<std::string> emitterTags;
    std::vector<std::string> tags;
};

struct AirWorld {
    std::unique_ptr<World> world;

    explicit AirWorld(std::uint64_t seed = 1) {
        registerFieldsOnce();
        WorldOptions o;
        o.seed = seed;
        o.audio = std::make_unique<NullAudioBackend>();
        o.physicsBudgetSeconds = 0;
        world = std::make_unique<World>(std::move(o));
        ButtonManagerFields::currentDept = 0;
    }

    // A surfaced boat: a hull box awash with her tower above the sea.
    HitCounter& boat(Vec3 at = Vec3(0), std::string name = "Igrok") {
        GameObject& o = world->create(std::move(name));
        o.setTag("Player");
        o.setPosition(at);
        o.add<Collider>(Collider::box({2, 2.5, 12}, {0, 0.2, 0}));
        return o.add<HitCounter>();
    }

    AirMove* aircraft(const std::string& templ, Vec3 at, double yaw, std::string name = "") {
        Template t = content::sceneTemplate(templ);
        if (!t.valid()) return nullptr;
        GameObject* o = world->instantiate(t, at, quatFromEuler({0, yaw, 0}));
        if (!o) return nullptr;
        if (!name.empty()) o->setName(std::move(name));
        return o->get<AirMove>();
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world->step(Clock::kFixedDeltaTime);
    }
    template <class F>
    void runFor(double seconds, F each) {
        const double end = world->clock().time + seconds - 1e-9;
        while (world->clock().time < end) {
            world->step(Clock::kFixedDeltaTime);
            if (!each()) return;
        }
    }
};

}  // namespace tf::test
