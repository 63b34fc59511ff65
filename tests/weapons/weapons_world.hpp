#pragma once
// Open sea with nothing in it but what a test puts there: projectiles from the scene's own
// templates, thin plates and hull boxes to hit, a listener that hears which tags touch them.
#include <memory>
#include <string>
#include <vector>

#include "content/game_scene.hpp"
#include "content/scene_templates.hpp"
#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"

namespace tf::test {

inline void registerFieldsOnce() {
    static const bool done = [] {
        content::registerSharedFields();
        return true;
    }();
    (void)done;
}

// Remembers the tags of the bodies that touch its object.
class ContactLog : public Script<ContactLog> {
  public:
    static constexpr std::string_view kClassName = "ContactLog";
    void onCollisionEnter(const Collision& c) override { tags.push_back(c.tag); }
    std::vector<std::string> tags;
    int count(std::string_view tag) const {
        int n = 0;
        for (const auto& t : tags) n += t == tag;
        return n;
    }
};

struct WeaponsWorld {
    std::unique_ptr<World> world;
    NullAudioBackend* audio = nullptr;

    explicit WeaponsWorld(std::uint64_t seed = 1) {
        registerFieldsOnce();
        WorldOptions o;
        o.seed = seed;
        auto backend = std::make_unique<NullAudioBackend>();
        audio = backend.get();
        o.audio = std::move(backend);
        o.physicsBudgetSeconds = 0;
        world = std::make_unique<World>(std::move(o));
    }

    GameObject* spawn(const std::string& name, Vec3 at, double yaw = 0, Vec3 euler = Vec3(0)) {
        Template t = content::sceneTemplate(name);
        if (!t.valid()) return nullptr;
        return world->instantiate(t, at, quatFromEuler({euler.x, yaw + euler.y, euler.z}));
    }

    // A fixed box that logs who touches it (a hull, a plate, the bottom).
    ContactLog& wall(const std::string& name, Vec3 centre, Vec3 size, std::string tag = "Enemy") {
        GameObject& o = world->create(name);
        o.setTag(std::move(tag));
        o.setPosition(centre);
        o.add<Collider>(Collider::box(size));
        return o.add<ContactLog>();
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world->step(Clock::kFixedDeltaTime);
    }
    // Until `seconds` of game time have passed, calling `each` after every step.
    template <class F>
    void runFor(double seconds, F each) {
        const double end = world->clock().time + seconds - 1e-9;
        while (world->clock().time < end) {
            world->step(Clock::kFixedDeltaTime);
            each();
        }
    }
    int count(const std::string& name) const {
        int n = 0;
        world->forEachActive([&](GameObject& o) { n += o.name() == name; });
        return n;
    }
};

}  // namespace tf::test
