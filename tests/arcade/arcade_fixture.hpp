#pragma once
// The whole game scene with the arcade machine open, on a store the test keeps, and the few
// moves a test makes on the panel's pictures to stage a hit or a spent torpedo at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "arcade/zx_script.hpp"
#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/store.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace tf::test {

class ArcadeWorld {
  public:
    explicit ArcadeWorld(Store& store, std::uint64_t seed = 7) {
        content::registerSharedFields();
        WorldOptions o;
        o.seed = seed;
        o.store = &store;
        o.physicsBudgetSeconds = 0;
        world = std::make_unique<World>(std::move(o));
        content::buildGameScene(*world);
        console = std::make_unique<Console>(*world);
        zx = world->findScript<ZXScript>();
    }

    std::string run(const std::string& command) {
        auto r = console->execute(command);
        EXPECT_FALSE(r.error) << command << ": " << r.line;
        return r.line;
    }
    // From the menu, as the player does: the button, then the fade.
    void openFromMenu() {
        run("frames 2");
        run("call MenuScript.pressZX");
        run("wait 5.2");
    }
    void frame(double seconds = 1.0 / 60.0) { world->step(seconds); }
    std::string text(const char* name) {
        UiNode* n = world->ui().find(name);
        return n && n->text ? n->text->text : "<none>";
    }
    UiNode& node(const char* name) { return *world->ui().find(name); }
    Vec2 at(const char* name) { return node(name).localPosition(); }

    // The torpedo is brought to the moving ship's hit band while the ship is over the middle,
    // so the next frame is a hit.
    void stageHit() {
        UiNode* ship = zx->movingShip();
        ASSERT_NE(ship, nullptr);
        const double line = ship->localPosition().y;
        ship->setLocalPosition({0, line});
        node("imageTorp").setLocalPosition({0, line - 18.8});
    }
    // A torpedo at the end of its run, spent by the next frame.
    void spendTorpedo() { node("imageTorp").setLocalPosition({0, -9.0}); }

    std::unique_ptr<World> world;
    std::unique_ptr<Console> console;
    ZXScript* zx = nullptr;
};

}  // namespace tf::test
