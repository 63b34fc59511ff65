// The best score is written in a transaction checked against the stored one: a program killed
// at any moment of scoring leaves a store that opens whole, holding a best never lower than
// the one before.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "arcade_fixture.hpp"
#include "career/store_keys.hpp"
#include "content/art/background_work.hpp"

namespace tf {
namespace {

// The child: opens the machine and scores hit after hit, each one a new best to store.
[[noreturn]] void scoreForever(const std::filesystem::path& folder, int ready) {
    auto opened = Store::open(folder, career::keys::checkSave);
    if (!opened.store) _exit(3);
    test::ArcadeWorld a(*opened.store, static_cast<std::uint64_t>(getpid()));
    a.openFromMenu();
    char go = 1;
    if (write(ready, &go, 1) != 1) _exit(5);
    for (;;) {
        a.frame();
        if (!a.zx->movingShip() || a.zx->sinking()) {
            // The sunk ship is taken away at once, so the next comes.
            if (a.zx->movingShip()) a.zx->movingShip()->setLocalPosition({0, -1000});
            continue;
        }
        if (a.zx->torpedoesLeft() == 0) _exit(0);
        a.zx->fireButton();
        a.stageHit();
    }
}

TEST(ZxBestScore, KilledWhileScoringKeepsTheBestBefore) {
    content::registerSharedFields();
    const auto folder =
        std::filesystem::temp_directory_path() / ("tinfish-score-kill-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    int before = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        content::finishBackgroundWork();  // no worker may be mid-way through a lock at the fork
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFd[0]);
            scoreForever(folder, pipeFd[1]);
        }
        close(pipeFd[1]);
        char go = 0;
        ASSERT_EQ(read(pipeFd[0], &go, 1), 1) << "the scoring process did not start";
        close(pipeFd[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + 23 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        auto opened = Store::open(folder, career::keys::checkSave);
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_EQ(opened.what.kind, Store::Notice::Kind::None) << opened.notice;
        EXPECT_EQ(career::keys::checkSave(*opened.store), "");
        ASSERT_EQ(opened.store->type("score"), Store::Type::Int);
        const int best = opened.store->getInt("score");
        EXPECT_GE(best, before) << "a best score was lowered";
        EXPECT_GT(best, 0);
        before = best;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tf
