// Two features binding the same key silently leave one of them without it (the minelayer's
// hatch lost M to the sea map once).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/game_scene.hpp"
#include "engine/key_bindings.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"

namespace tf {
namespace {

TEST(KeyClaims, NoKeyOfTheGameIsClaimedByTwoFeatures) {
    content::registerSharedFields();
    auto store = Store::inMemory();
    WorldOptions o;
    o.store = store.get();
    o.physicsBudgetSeconds = 0;
    World world(std::move(o));
    content::buildGameScene(world);
    world.step(0.02);

    // Shared by screens laid over one another: the screen on top (the arcade over the menu,
    // the map over the helm, the helm over the headquarters) takes these keys while it is
    // shown and hands them on to the binding it replaced otherwise; each screen's tests show
    // its hand-on. Every other key belongs to one feature.
    const std::set<std::string> handedOn = {"Escape", "Return", "Left", "Right", "Up", "Down",
                                            "Space",  "A",      "D",    "W",     "S"};
    for (const KeyBindings::Replacement& r : world.keys().replacements()) {
        if (handedOn.count(r.key)) continue;
        ADD_FAILURE() << "the key " << r.key << " was bound to " << r.was << ", then taken by "
                      << r.now;
    }
}

}  // namespace
}  // namespace tf
