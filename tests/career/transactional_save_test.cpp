// A save cut short by the program being killed must leave the previous snapshot whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "career/menu_script.hpp"
#include "content/art/background_work.hpp"
#include "content/game_scene.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"
#include "office/office_button.hpp"
#include "player/button_manager.hpp"

namespace tf {
namespace {

// Keys every snapshot writes; a whole snapshot has them all from the same save.
const char* const kIntKeys[] = {"taskNum",          "massTask",      "allTonnSh",
                                "warSheepDemageSh", "sheepDemageSh", "airDemageSh",
                                "sk_exp_cheef",     "sk_exp_pilot",  "sk_exp_boatsman",
                                "sk_exp_mine",      "sk_exp_motor"};
const char* const kFloatKeys[] = {"exp_cheefM", "exp_pilotM", "exp_boatsmanM", "exp_mineM",
                                  "exp_motorM", "exp_cheef",  "exp_pilot",     "exp_boatsman",
                                  "exp_mine",   "exp_motor",  "electricAkom"};

// The child: saves snapshot after snapshot, each with every value equal to its number.
[[noreturn]] void saveForever(const std::filesystem::path& folder, int ready) {
    // The child opens the store itself, after the fork, so the parent holds no open copy while the
    // saves run.
    auto opened = Store::open(folder);
    // _exit skips the exit handlers and buffered output inherited from the test program, which
    // belong to the parent. The codes 3, 4 and 5 tell which step failed.
    if (!opened.store) _exit(3);
    WorldOptions o;
    o.store = opened.store.get();
    World world(std::move(o));
    content::buildGameScene(world);
    MenuScript* menu = world.findScript<MenuScript>();
    if (!menu) _exit(4);
    char go = 1;
    // The byte goes out only when the world is built, so the parent's delay is spent on saving and
    // not on setting up.
    if (write(ready, &go, 1) != 1) _exit(5);
    // Numbers start at 1, so the parent's check for a value above 0 means that a snapshot was
    // really written.
    for (int i = 1;; ++i) {
        // With every field equal to i, a mixture shows at once: a kill during save 57 may leave
        // all 56 or all 57, but not some of each.
        OfficeButton::numTask = OfficeButton::targetMass = i;
        MenuScript::allTonn = MenuScript::warSheepDemage = MenuScript::sheepDemage =
            MenuScript::airDemage = i;
        MenuScript::skill_chief_engineer = MenuScript::skill_pilot = MenuScript::skill_boatswain =
            MenuScript::skill_mine_officer = MenuScript::skill_motor_officer = i;
        const float f = static_cast<float>(i);
        MenuScript::exp_cheefMd = MenuScript::exp_pilotMd = MenuScript::exp_boatswainMd =
            MenuScript::exp_mineMd = MenuScript::exp_motorMd = f;
        MenuScript::exp_cheefPr = MenuScript::exp_pilotPr = MenuScript::exp_boatswainPr =
            MenuScript::exp_minePr = MenuScript::exp_motorPr = f;
        ButtonManager::ElectricLvl = f;
        menu->saveGame();
    }
}

TEST(TransactionalSave, KilledDuringSavesLeavesAWholeSnapshot) {
    content::registerSharedFields();
    // The process number keeps test programs running at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("tinfish-save-kill-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The folder is kept between rounds, so a later child opens the store that the last kill left
    // behind and counts from 1 again.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        content::finishBackgroundWork();  // no worker may be mid-way through a lock at the fork
        // Only the calling thread lives on in the child; a lock held by another thread at this
        // moment would stay locked there for good.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFd[0]);
            saveForever(folder, pipeFd[1]);
        }
        // The parent must drop its own write end, or the read below would wait forever if the
        // child died before sending its byte.
        close(pipeFd[1]);
        char go = 0;
        ASSERT_EQ(read(pipeFd[0], &go, 1), 1) << "the saving process did not start";
        close(pipeFd[0]);
        // The delay grows from 40 to 225 ms over the six rounds, so the kill falls at different
        // points of the saving.
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + 37 * round));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing writes to the folder when it is opened
        // again.
        waitpid(child, &status, 0);
        // Fails if the child left through one of its own exit codes instead of being killed.
        ASSERT_TRUE(WIFSIGNALED(status));

        auto opened = Store::open(folder);
        ASSERT_TRUE(opened.store) << opened.error;
        const Store& s = *opened.store;
        const int snapshot = s.getInt("allTonnSh");
        EXPECT_GT(snapshot, 0);
        for (const char* k : kIntKeys) EXPECT_EQ(s.getInt(k), snapshot) << k;
        for (const char* k : kFloatKeys)
            EXPECT_FLOAT_EQ(s.getFloat(k), static_cast<float>(snapshot)) << k;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tf
