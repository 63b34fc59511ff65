// tinfish: the game in a window, or headless for scripts, tests and benchmarks.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/headless.hpp"
#include "app/options.hpp"
#include "app/window_mode.hpp"
#include "bench/game/game_benches.hpp"
#include "career/store_keys.hpp"
#include "content/game_scene.hpp"
#include "content/store_notices.hpp"
#include "engine/console.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"
#include "tinfish_version.hpp"

namespace {

// Without --seed the steady clock's tick count is used, so two runs normally differ; pass a seed
// to repeat one.
std::uint64_t seedFrom(const tf::app::Options& o) {
    if (o.seed) return *o.seed;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int runBench(const tf::app::Options& o, int argc, char** argv) {
    // The value -1 means no benchmark has that name; every other value is the exit code, zero
    // included.
    if (int code = tf::bench::runGameBench(*o.bench, argc, argv, o.rest); code != -1) return code;
    std::fprintf(
        stderr,
        "tinfish: no benchmark named '%s' (physics, render, sea, startup, timescale, battle)\n",
        o.bench->c_str());
    return 2;
}

int runHeadless(const tf::app::Options& o, tf::Store& store, const tf::Store::Notice& notice) {
    tf::WorldOptions wo;
    wo.seed = seedFrom(o);
    // The world gets a pointer only: main owns the store and keeps it open until this function
    // returns.
    wo.store = &store;
    wo.physicsBudgetSeconds = 0;  // scripted runs are exact: never drop physics steps
    tf::World world(std::move(wo));
    tf::content::buildGameScene(world);
    // After the scene, so the player's language is known.
    tf::content::tellStoreNotice(world, notice);
    tf::content::watchStoreFailures(world);
    tf::Console console(world);
    tf::content::addConsoleCommands(world, console);
    // With no --script at all, commands come from standard input, just as with "-".
    if (o.script && *o.script != "-") {
        std::ifstream in(*o.script);
        if (!in) {
            std::fprintf(stderr, "tinfish: cannot read the script %s\n", o.script->c_str());
            return 2;
        }
        return tf::app::runConsoleScript(console, in, std::cout, o.strict);
    }
    return tf::app::runConsoleScript(console, std::cin, std::cout, o.strict);
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = tf::app::parseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tinfish: %s\n%s", parsed.error.c_str(), tf::app::usage().c_str());
        return 2;
    }
    const tf::app::Options& o = parsed.options;
    if (o.help) {
        std::fputs(tf::app::usage().c_str(), stdout);
        std::fputs(tf::app::windowUsage().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("Tinfish %s\n", tf::kVersion);
        return 0;
    }
    // Only a headless run turns leftover options down here. A benchmark or the window is handed
    // them in o.rest and checks them itself, so a new window option needs no change in this
    // function.
    if (o.headless && !o.bench && !o.rest.empty()) {
        std::fprintf(stderr, "tinfish: unknown option '%s'\n%s", o.rest.front().c_str(),
                     tf::app::usage().c_str());
        return 2;
    }
    tf::content::registerSharedFields();
    // Both of these return before the store is opened below, so a saved game that cannot be opened
    // does not stop them. When both are given, the benchmark wins.
    if (o.bench) return runBench(o, argc, argv);
    if (o.soundSheet) return tf::app::writeSoundSheet(*o.soundSheet);

    auto opened =
        tf::Store::open(o.dataDir ? std::filesystem::path(*o.dataDir) : tf::Store::defaultFolder(),
                        tf::career::keys::checkSave);
    // Exit code 3 is for a store that did not open and 2 for a bad command line, so scripts can
    // tell them apart.
    if (!opened.store) {
        std::fprintf(stderr, "tinfish: %s\n", opened.error.c_str());
        tf::app::showStartupError(o, opened.error);
        return 3;
    }
    // Both modes borrow the store from `opened`, which must therefore stay alive in this scope
    // until they return.
    if (o.headless) return runHeadless(o, *opened.store, opened.what);
    return tf::app::runWindowMode(o, *opened.store, seedFrom(o), opened.what);
}
