// Every name the game calls an operation by resolves in the built scene: the buttons, sliders
// and drag surfaces, the keys, the delayed calls waiting at each step of a career, and every
// name the scripts call by (their delayed calls and the operations still to be built). The
// operations still to be built are the pending table's, which this test prints.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "content/game_scene.hpp"
#include "content/pending_operations.hpp"
#include "engine/behaviour.hpp"
#include "engine/console.hpp"
#include "engine/key_bindings.hpp"
#include "engine/operation_check.hpp"
#include "engine/store.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "player/button_manager.hpp"

namespace tf {
namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

int delayedCalls(const World& world) {
    int n = 0;
    world.forEachDelayedCall([&](const Behaviour&, std::string_view) { ++n; });
    return n;
}

TEST(OperationNames, EveryNameInTheBuiltSceneResolves) {
    std::cout << "Pending operations (the features that build them take them off the table):\n";
    for (const PendingOperation& p : content::kPendingOperations)
        std::cout << "  " << p.className << "." << p.operation << "  -- " << p.builtWith << "\n";

    content::registerSharedFields();
    auto store = Store::inMemory();
    WorldOptions o;
    o.store = store.get();
    o.physicsBudgetSeconds = 0;
    World world(std::move(o));
    content::buildGameScene(world);
    Console console(world);

    // A career's screens one after another, so the delayed calls each change of screen
    // schedules are waiting when the scene is walked.
    struct Step {
        const char* commands;
        bool schedulesCalls;
    } steps[] = {
        {"", false},
        {"frames 2", false},
        {"call MenuScript.buttonNew;call MenuScript.confirmNew;frames 3", true},
        {"wait 5.2", false},
        {"call OfficeButton.pressExitOffice", true},
        {"wait 5.2", false},
        {"call MenuScript.exitMenu;call MenuScript.menuYes", true},
        {"wait 5.2;call MenuScript.pressZX", true},
    };
    for (const Step& step : steps) {
        std::string rest = step.commands;
        while (!rest.empty()) {
            const auto cut = rest.find(';');
            const std::string line = rest.substr(0, cut);
            rest = cut == std::string::npos ? "" : rest.substr(cut + 1);
            const Console::Result r = console.execute(line);
            ASSERT_FALSE(r.error) << line << ": " << r.line;
        }
        if (step.schedulesCalls) {
            EXPECT_GT(delayedCalls(world), 0) << step.commands;
        }
        const std::vector<std::string> problems = content::checkSceneOperationNames(world);
        EXPECT_TRUE(problems.empty()) << "after \"" << step.commands << "\":" << joined(problems);
    }

    // The menu's keys, kept by the helm for when its own controls are not on screen.
    const ButtonManager* bm = world.findScript<ButtonManager>();
    ASSERT_NE(bm, nullptr);
    for (const OperationBinding* b :
         {&bm->escapeElsewhere, &bm->leftElsewhere, &bm->rightElsewhere, &bm->returnElsewhere})
        EXPECT_NE(world.ui().resolve(*b), nullptr) << b->className << "." << b->operation;
}

// A lighthouse keeper with two operations, and a scene that calls them by names right and
// wrong.
class Lighthouse : public Script<Lighthouse> {
  public:
    static constexpr std::string_view kClassName = "Lighthouse";
    static std::span<const Operation<Lighthouse>> operations() {
        static const Operation<Lighthouse> ops[] = {{"lampOn", &Lighthouse::lampOn},
                                                    {"lampOff", &Lighthouse::lampOff}};
        return ops;
    }
    void lampOn() { lit = true; }
    void lampOff() { lit = false; }
    bool lit = false;
};

struct LighthouseScene {
    World world{WorldOptions{}};
    GameObject& tower = world.create("Lighthouse");
    Lighthouse& keeper = tower.add<Lighthouse>();
    UiNode& panel = world.ui().root().addChild("lampPanel");

    LighthouseScene() {
        panel.addChild("buttonOn").setButton({&tower, "Lighthouse", "lampOn", {}});
        panel.addChild("buttonOff").setButton({&tower, "", "lampOff", {}});
        world.keys().bind("L", {&tower, "Lighthouse", "lampOn", {}});
        world.invoke(keeper, "lampOff", 30);
    }
};

TEST(OperationNames, ACorrectFixtureSceneReportsNothing) {
    LighthouseScene scene;
    const OperationName delayed{"Lighthouse", "lampOff"};
    const OperationName* declared[] = {&delayed};
    EXPECT_EQ(joined(checkOperationNames(scene.world, declared, {})), "");
}

TEST(OperationNames, EveryWrongNameInAFixtureSceneIsReported) {
    struct Case {
        const char* what;
        std::function<void(LighthouseScene&)> spoil;
        std::vector<PendingOperation> pending;
        const char* reported;
    };
    const Case cases[] = {
        {"a button with a misspelt operation",
         [](LighthouseScene& s) {
             s.panel.addChild("buttonDim").setButton({&s.tower, "Lighthouse", "lampOnn", {}});
         },
         {},
         "button lampPanel/buttonDim: Lighthouse.lampOnn on \"Lighthouse\" is no operation"},
        {"a slider bound to a script the object does not carry",
         [](LighthouseScene& s) {
             s.panel.addChild("beam").slider.emplace().onChange = {&s.tower, "Foghorn", "blow", {}};
         },
         {},
         "slider lampPanel/beam: Foghorn.blow on \"Lighthouse\" has no script in the scene"},
        {"a key bound to a misspelt class",
         [](LighthouseScene& s) {
             s.world.keys().bind("K", {&s.tower, "Lighthous", "lampOn", {}});
         },
         {},
         "key K: Lighthous.lampOn on \"Lighthouse\" has no script in the scene"},
        {"a key whose object is gone",
         [](LighthouseScene& s) {
             s.world.keys().bind("J", {ObjectRef(), "Lighthouse", "lampOn", {}});
         },
         {},
         "key J: Lighthouse.lampOn is bound to no object"},
        {"a delayed call of a name the script does not have",
         [](LighthouseScene& s) { s.world.invoke(s.keeper, "lampOf", 10); },
         {},
         "delayed call: Lighthouse.lampOf is no operation"},
        {"a pending operation that has been built",
         [](LighthouseScene&) {},
         {{"Lighthouse", "lampOn", "the lamp"}},
         "pending Lighthouse.lampOn is built: take it off the pending list"},
        {"a pending operation that nothing calls",
         [](LighthouseScene&) {},
         {{"Foghorn", "blow", "the foghorn"}},
         "pending Foghorn.blow is called nowhere: take it off the pending list"},
    };
    for (const Case& c : cases) {
        LighthouseScene scene;
        c.spoil(scene);
        const std::vector<std::string> problems = checkOperationNames(scene.world, {}, c.pending);
        EXPECT_EQ(joined(problems), joined({c.reported})) << c.what;
    }
}

TEST(OperationNames, ANameCalledFromCodeMustResolveOrBePending) {
    LighthouseScene scene;
    const OperationName misspelt{"Lighthouse", "lampOnn"};
    const OperationName notYetBuilt{"Foghorn", "blow"};
    // A delayed call is checked against its own class's table, with or without the scene.
    const DelayedOperation<Lighthouse> misspeltDelay{"lampOf"};
    const DelayedOperation<Lighthouse> rightDelay{"lampOff"};
    const OperationName* declared[] = {&misspelt, &notYetBuilt, &misspeltDelay, &rightDelay};
    EXPECT_EQ(joined(checkOperationNames(scene.world, declared, {})),
              joined({"call by name: Lighthouse.lampOnn is no operation",
                      "call by name: Foghorn.blow has no script in the scene",
                      "delayed call: Lighthouse.lampOf is no operation"}));
    // Listed as pending, the foghorn is no fault; the misspelt name still is.
    const PendingOperation pending[] = {{"Foghorn", "blow", "the foghorn"}};
    EXPECT_EQ(joined(checkOperationNames(scene.world, declared, pending)),
              joined({"call by name: Lighthouse.lampOnn is no operation",
                      "delayed call: Lighthouse.lampOf is no operation"}));
}

}  // namespace
}  // namespace tf
