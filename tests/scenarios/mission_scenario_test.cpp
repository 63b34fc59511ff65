// A whole mission through the console, as a player plays it: a new career, the Task button,
// the leave button, sinkings at sea credited inside the area, completion, and the next run of
// the program continuing with the crew's new skills.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"

namespace tf {
namespace {

struct ProgramRun {
    explicit ProgramRun(Store& store) {
        WorldOptions o;
        o.store = &store;
        o.physicsBudgetSeconds = 0;
        o.seed = 7;
        world = std::make_unique<World>(std::move(o));
        content::buildGameScene(*world);
        console = std::make_unique<Console>(*world);
    }
    std::string operator()(const std::string& line) {
        auto r = console->execute(line);
        EXPECT_FALSE(r.error) << line << ": " << r.line;
        return r.line;
    }
    std::unique_ptr<World> world;
    std::unique_ptr<Console> console;
};

bool shown(ProgramRun& run, const char* node) {
    return run("ui " + std::string(node)).rfind("shown", 0) == 0;
}

TEST(MissionScenario, NewGameTaskLeaveSinkCompleteAndContinue) {
    content::registerSharedFields();
    auto store = Store::inMemory();
    {
        ProgramRun run(*store);
        run("frames 2");
        run("call MenuScript.buttonNew");
        run("call MenuScript.confirmNew");
        run("wait 5.2");
        ASSERT_TRUE(shown(run, "buttonTask"));
        ASSERT_FALSE(shown(run, "buttonExitOf"));
        run("call OfficeButton.pressTaskButton");
        EXPECT_TRUE(shown(run, "buttonExitOf")) << "the leave button appears";
        EXPECT_NE(run("ui hText").find("text=\"Your mission:\""), std::string::npos);
        run("call OfficeButton.closePanelMessage");
        // Two officers a mission away from their next skill point.
        run("set MenuScript.exp_cheefPr 95");
        run("set MenuScript.exp_motorPr 99");
        run("call OfficeButton.pressExitOffice");
        run("wait 5.2");
        ASSERT_FALSE(shown(run, "officeObject"));

        const double cx = std::stod(run("get OfficeButton.posXStart"));
        const double cz = std::stod(run("get OfficeButton.posZStart"));
        int target = std::stoi(run("get OfficeButton.targetMass"));
        ASSERT_GT(target, 7500);
        // A sinking in the area, 1500 units from its centre: the target falls by a cargo ship.
        run("set OfficeButton.destroyX " + std::to_string(cx + 900));
        run("set OfficeButton.destroyZ " + std::to_string(cz - 1200));
        run("call OfficeButton.sinkCargo");
        EXPECT_EQ(run("get OfficeButton.premZone"), "true");
        EXPECT_EQ(std::stoi(run("get OfficeButton.targetMass")), target - 7500);
        target -= 7500;
        EXPECT_EQ(run("store get massTask"), "int " + std::to_string(target));
        // Further cargo ships until the last one completes it.
        while (target > 0) {
            run("call OfficeButton.sinkCargo");
            target -= 7500;
        }
        EXPECT_EQ(run("get OfficeButton.numTask"), "0");
        EXPECT_EQ(run("get ButtonManager.message"), "\"The task is completed!\"");
        EXPECT_EQ(run("store get taskNum"), "int 0");
        EXPECT_EQ(run("store get sk_exp_cheef"), "int 1");
        EXPECT_EQ(run("store get sk_exp_motor"), "int 1");
        EXPECT_EQ(run("store get massTask"), "int " + std::to_string(target));
        // The panel at sea now offers the way home.
        run("key I");
        EXPECT_TRUE(shown(run, "buttonReturnPort"));
    }
    {
        ProgramRun next(*store);  // the next run of the program
        next("frames 2");
        next("call MenuScript.buttonContinue");
        next("wait 5.2");
        EXPECT_EQ(next("get MenuScript.skill_chief_engineer"), "1");
        EXPECT_EQ(next("get MenuScript.skill_motor_officer"), "1");
        EXPECT_EQ(next("get OfficeButton.numTask"), "0");
        EXPECT_TRUE(shown(next, "buttonTask"));
        next("call OfficeButton.pressOneOficer");
        EXPECT_NE(next("ui text3").find("Manual skil: +1"), std::string::npos);
        // A senior officer of skill 1 may be sent to areas 0..3.
        next("call OfficeButton.pressTaskButton");
        const int task = std::stoi(next("get OfficeButton.numTask"));
        EXPECT_GE(task, 1);
        EXPECT_LE(task, 4);
    }
}

}  // namespace
}  // namespace tf
