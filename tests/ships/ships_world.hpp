#pragma once
// The game's own scene with ships spawned into it, driven through the console like a player:
// the boat placed in open water off the harbour, ships from their templates, contacts handed to
// a ship's script as the physics would.
#include <cstdlib>
#include <memory>
#include <string>

#include "content/game_scene.hpp"
#include "content/scene_templates.hpp"
#include "engine/console.hpp"
#include "engine/physics.hpp"
#include "engine/world.hpp"

namespace tf::test {

inline void registerFieldsOnce() {
    static const bool done = [] {
        content::registerSharedFields();
        return true;
    }();
    (void)done;
}

// Open water north of the home harbour.
inline constexpr double kSeaX = 23071.43;
inline constexpr double kSeaZ = 2050;

struct ShipsWorld {
    std::unique_ptr<World> world;
    std::unique_ptr<Console> console;

    explicit ShipsWorld(std::uint64_t seed = 1) {
        registerFieldsOnce();
        WorldOptions o;
        o.seed = seed;
        o.physicsBudgetSeconds = 0;
        world = std::make_unique<World>(std::move(o));
        content::buildGameScene(*world);
        console = std::make_unique<Console>(*world);
        content::addConsoleCommands(*world, *console);
        run("frames 2");  // the headquarters places the first boat
    }

    std::string run(const std::string& line) {
        Console::Result r = console->execute(line);
        if (r.error) ADD_FAILURE() << line << " -> " << r.line;
        return r.line;
    }
    double number(const std::string& line) { return std::strtod(run(line).c_str(), nullptr); }

    // The boat at (x, y, z) heading `yaw`.
    void placeBoat(double x, double y, double z, double yaw = 180) {
        run("place Igrok " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) +
            " " + std::to_string(yaw));
    }

    GameObject* spawn(const std::string& templ, const std::string& name, Vec3 at, double yaw) {
        GameObject* o =
            world->instantiate(content::sceneTemplate(templ), at, quatFromEuler({0, yaw, 0}));
        if (o) o->setName(name);
        return o;
    }

    template <class T>
    T* script(const std::string& name) {
        GameObject* o = world->find(name);
        return o ? o->get<T>() : nullptr;
    }

    // A contact with a body of `tag`, as the physics would report it to the ship.
    template <class T>
    void touch(T& ship, const std::string& tag) {
        Collision c;
        c.tag = tag;
        ship.onCollisionEnter(c);
    }

    void wait(double seconds) { world->advance(seconds); }
};

}  // namespace tf::test
