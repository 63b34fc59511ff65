// The boat at sea under fire, through the console as a player sees it: a shell from the
// weapons' own templates wears the hull, the crew mends it, a depth charge dropped on her
// sinks her, and 20 s later the headquarters opens with the crew's moods at 0 in the store,
// the mission gone and a fresh boat in port.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/game_scene.hpp"
#include "content/scene_console.hpp"
#include "engine/console.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"

namespace tf {
namespace {

struct Sea {
    explicit Sea(Store& store) {
        content::registerSharedFields();
        WorldOptions o;
        o.store = &store;
        o.physicsBudgetSeconds = 0;
        o.seed = 11;
        world = std::make_unique<World>(std::move(o));
        content::buildGameScene(*world);
        console = std::make_unique<Console>(*world);
        content::addConsoleCommands(*world, *console);
    }
    std::string operator()(const std::string& line) {
        auto r = console->execute(line);
        EXPECT_FALSE(r.error) << line << ": " << r.line;
        return r.line;
    }
    double number(const std::string& line) { return std::stod((*this)(line)); }
    bool shown(const std::string& node) { return (*this)("ui " + node).rfind("shown", 0) == 0; }
    std::string screenText() {
        const std::string ui = (*this)("ui screenText");
        const auto from = ui.find("text=\"") + 6;
        return ui.substr(from, ui.find('"', from) - from);
    }
    // The width of a node on the screen, from "rect=x,y,w,h".
    double width(const std::string& node) {
        const std::string ui = (*this)("ui " + node);
        std::size_t at = ui.find("rect=") + 5;
        for (int comma = 0; comma < 2; ++comma) at = ui.find(',', at) + 1;
        return std::stod(ui.substr(at));
    }
    std::unique_ptr<World> world;
    std::unique_ptr<Console> console;
};

TEST(BoatLossScenario, ShellsWearHerAChargeSinksHerAndTheHeadquartersOpens20sLater) {
    auto store = Store::inMemory();
    Sea run(*store);
    run("frames 2");
    run("call MenuScript.buttonNew");
    run("call MenuScript.confirmNew");
    run("wait 5.2");
    run("call OfficeButton.pressTaskButton");
    run("call OfficeButton.closePanelMessage");
    run("call OfficeButton.pressExitOffice");
    run("wait 5.2");
    ASSERT_FALSE(run.shown("officeObject"));
    ASSERT_TRUE(run.shown("healtPanel")) << "the bars at sea";
    ASSERT_EQ(run("store get taskNum").rfind("int 0", 0), std::string::npos) << "a mission runs";
    EXPECT_EQ(run("store get exp_boatsmanM"), "float 50");

    // A shell from 20 units off her beam, flying along its own x axis into her hull.
    const double x = run.number("get ButtonManager.xPos");
    const double z = run.number("get ButtonManager.zPos");
    run("spawn bullet Shell " + std::to_string(x - 20) + " 0.2 " + std::to_string(z) + " 0");
    run("wait 0.5");
    const double hull = run.number("get ButtonManager.healtBody");
    EXPECT_LT(hull, 100) << "the shell hit";
    EXPECT_GE(hull, 80) << "a shell on easy takes 24 .. 40 of the Minnow's 200, or half";
    EXPECT_TRUE(run("get ButtonManager.alive") == "true");
    EXPECT_NEAR(run.width("sizeHealt"), 2 * hull, 0.01) << "the hull's bar, 2 a percent";
    // The crew mends her within the next period, and the boatswain learns from it.
    const double progress = run.number("get MenuScript.exp_boatswainPr");
    run("wait 10.5");
    EXPECT_GT(run.number("get ButtonManager.healtBody"), hull);
    EXPECT_GT(run.number("get MenuScript.exp_boatswainPr"), progress);

    // A depth charge dropped onto her deck while the sea map and the mission panel are open.
    run("call MapWay.pressButtonMap");
    ASSERT_EQ(run("get MapWay.mapMode"), "true");
    run("call ButtonManager.buttonInfoTask");
    ASSERT_TRUE(run.shown("infoPanel"));
    run("spawn prefBomb -5 " + std::to_string(x) + " 4 " + std::to_string(z) + " 0");
    bool lost = false;
    for (int i = 0; i < 100 && !lost; ++i) {
        run("frames 1");
        lost = run("get ButtonManager.alive") == "false";
    }
    ASSERT_TRUE(lost);
    EXPECT_EQ(run.screenText(), "Submarine destroyed!");
    for (const char* key : {"exp_cheefM", "exp_pilotM", "exp_boatsmanM", "exp_mineM", "exp_motorM"})
        EXPECT_EQ(run(std::string("store get ") + key), "float 0") << key;
    EXPECT_EQ(run("store get taskNum"), "int 0");
    EXPECT_EQ(run("get OfficeButton.numTask"), "0");
    EXPECT_EQ(run("get MenuScript.exp_cheefMd"), "0");
    EXPECT_FALSE(run.shown("buttonPanel")) << "the controls are hidden";
    EXPECT_EQ(run("get MapWay.mapMode"), "false") << "the map closes";
    EXPECT_FALSE(run.shown("infoPanel"));
    EXPECT_EQ(run("get ButtonManager.targetDept"), "-50");

    // The headquarters is called after 20 s, and opens when its 5 s fade is over.
    run("wait 19.5");
    EXPECT_FALSE(run.shown("officeObject"));
    run("wait 5");
    EXPECT_FALSE(run.shown("officeObject")) << "24.5 s after the loss";
    run("wait 1");
    EXPECT_TRUE(run.shown("officeObject")) << "25.5 s after the loss";
    // A fresh boat lies in port, whole; the mission button offers a new mission.
    EXPECT_EQ(run("get ButtonManager.alive"), "true");
    EXPECT_EQ(run("get ButtonManager.healtBody"), "100");
    EXPECT_TRUE(run.shown("buttonTask"));
    EXPECT_EQ(run("store get exp_cheefM"), "float 0") << "nothing put the moods back";
}

}  // namespace
}  // namespace tf
