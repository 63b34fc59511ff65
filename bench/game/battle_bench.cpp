/*
 * Sets up one fixed sea battle and measures how fast it runs, either drawn in a window or stepped
 * without one. The parsed options pick the path. Both build the game scene, register the console
 * commands and then call setUpBattle, which drives the world through console text and names the
 * ships battle1 to battle6; the counting functions find the ships again by those names. The
 * windowed path warms up and then times frames with the GPU's work included, while the headless
 * path compares game time with wall time.
 */
#include "bench/game/battle_bench.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/game/bench_measures.hpp"
#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/render/window_app.hpp"
#include "engine/world.hpp"
#include "player/button_manager_fields.hpp"
#include "ships/move_suchogruz.hpp"
#include "ships/warships.hpp"

namespace tf::bench {

namespace {

// Deep open water south of Gotland's latitude.
constexpr double kBoatX = 0, kBoatZ = -13500;
// Distance of the ships from the boat. A bearing of -14 degrees puts a ship at x = 300 * sin(-14°)
// = -72.6 and z = -13500 + 300 * cos(-14°) = -13208.9.
constexpr double kRange = 300;

// One row of the spawn table. A row's place in the table decides the ship's name, and both
// counting functions and the printed totals assume six rows, so a change in length has to be made
// there too.
struct Ship {
    const char* templ;
    double bearing;  // degrees off the boat's bow, + to starboard
    double yaw;      // the ship's own heading
};
// A convoy group crossing ahead, the escorts on its near side.
constexpr Ship kGroup[] = {{"suh1Pr", -14, 90}, {"suh2Pr", -4, 90},  {"esm1", -20, 270},
                           {"esm2", 10, 250},   {"drdPref", 2, 110}, {"suh1Pr", 14, 90}};

// The boat at periscope depth looking north through the periscope, the group ahead: cargo
// ships set on fire, the escorts free to find the boat and open fire.
bool setUpBattle(World& world, Console& console) {
    console.execute("frames 2");
    console.execute("call MenuScript.offMenu");
    console.execute("frames 2");
    console.execute("place Igrok " + std::to_string(kBoatX) + " -1 " + std::to_string(kBoatZ) +
                    " 180");
    // Surfaced, so that the escorts see her and open fire (a boat below -2.2 is hidden from
    // them, and the Minnow's periscope depth lies just under it).
    console.execute("call ButtonManager.targetDept0");
    console.execute("wait 20");
    int n = 0;
    for (const Ship& s : kGroup) {
        const double b = s.bearing * kDegToRad;
        // The rfind call with position 0 is a prefix test: templates starting with "suh" are set
        // at -0.3, the others at 0.25.
        const double y = std::string(s.templ).rfind("suh", 0) == 0 ? -0.3 : 0.25;
        const std::string name = "battle" + std::to_string(++n);
        console.execute("spawn " + std::string(s.templ) + " " + name + " " +
                        std::to_string(kBoatX + kRange * std::sin(b)) + " " + std::to_string(y) +
                        " " + std::to_string(kBoatZ + kRange * std::cos(b)) + " " +
                        std::to_string(s.yaw));
        // The console call's result is not used, so looking the ship up by name is what tells
        // whether the spawn worked. One missing ship gives up the whole setup, as the figures
        // would then describe a different battle.
        GameObject* o = world.find(name);
        if (!o) return false;
        if (auto* cargo = o->get<MoveSuchogruz>()) {
            // Hit twice already: burning in three places, smoking, listing.
            cargo->hull.setHealth(0.3 * cargo->hull.constants().startHealt);
            cargo->hull.contact("Enemy");
        }
    }
    console.execute("call ButtonManager.buttonPeriscope");
    // Checked last, after the waiting and spawning, so a setup that ends without the boat counts
    // as failed.
    return world.find("Igrok") != nullptr;
}

// The seconds field limits only the headless run and the frames field only the windowed one.
struct BattleOptions {
    bool headless = false;
    double seconds = 10;
    long long frames = 300;
    WindowOptions window;
};

// Returns 0 to go on, or 2 as the exit status after printing the usage. The window defaults are
// set before the loop so that options on the command line can override them.
int parseBattle(int argc, char** argv, BattleOptions& o) {
    o.window.width = 1280;
    o.window.height = 720;
    o.window.vsync = false;
    o.window.rememberGeometry = false;
    for (int i = 1; i < argc;) {
        const std::string a = argv[i];
        if (a == "--bench" || a == "battle" || a == "--headless") {
            if (a == "--headless") o.headless = true;
            ++i;
            continue;
        }
        // When --seconds is the last argument it has no value, so it falls through to the window
        // options below.
        if (a == "--seconds" && i + 1 < argc) {
            o.seconds = std::atof(argv[i + 1]);
            i += 2;
            continue;
        }
        std::string error;
        const int used = consumeWindowOption(argc, argv, i, o.window, error);
        // A negative result comes with a message in error, zero means the option is not known, and
        // a positive one is the number of arguments to skip.
        if (used <= 0) {
            std::fprintf(stderr,
                         "tinfish --bench battle: %s\nusage: tinfish --bench battle [--size WxH] "
                         "[--frames N] [--headless [--seconds S]]\n",
                         used < 0 ? error.c_str() : ("unknown option " + a).c_str());
            return 2;
        }
        i += used;
        // The window's own option code has read the number into maxFrames. It is moved to o.frames
        // and the window's field goes back to 0, so that the measuring loop does the counting and
        // the warm-up frames are not taken from it.
        if (a == "--frames") {
            o.frames = o.window.maxFrames;
            o.window.maxFrames = 0;
        }
    }
    return 0;
}

// Destroyers and the dreadnought keep their state in different components, so both are asked for.
// Cargo ships have neither and add nothing, and a ship no longer in the world is skipped.
int escortsHunting(const World& world) {
    int n = 0;
    for (int i = 1; i <= 6; ++i) {
        const GameObject* o = world.find("battle" + std::to_string(i));
        if (!o) continue;
        if (auto* d = o->get<MoveEsminets>()) n += d->ship.hunting();
        if (auto* d = o->get<MoveDrednout>()) n += d->ship.hunting();
    }
    return n;
}

// A ship that can no longer be found counts as not afloat.
int shipsAfloat(const World& world) {
    int n = 0;
    for (int i = 1; i <= 6; ++i) {
        const GameObject* o = world.find("battle" + std::to_string(i));
        if (!o) continue;
        if (auto* c = o->get<MoveSuchogruz>()) n += c->hull.afloat();
        if (auto* d = o->get<MoveEsminets>()) n += d->ship.hull.afloat();
        if (auto* d = o->get<MoveDrednout>()) n += d->ship.hull.afloat();
    }
    return n;
}

int battleHeadless(const BattleOptions& o) {
    WorldOptions wo;
    wo.physicsBudgetSeconds = 0;  // as scripted runs: every physics step runs
    World world(std::move(wo));
    content::buildGameScene(world);
    Console console(world);
    content::addConsoleCommands(world, console);
    if (!setUpBattle(world, console)) return 1;
    // Both clocks are read after the setup, so the game time spent on placing and waiting stays
    // out of the ratio.
    const double t0 = world.clock().time;
    const auto start = Steady::now();
    long long frames = 0;
    // The game drops to 1x when a torpedo is heard: the bench holds 55x throughout, for at most
    // the first five minutes of the battle.
    while (since(start) < o.seconds && world.clock().time - t0 < 300) {
        world.setTimeScale(55);
        // At scale 55 one step asks for 55 / 60 = 0.92 game seconds, so the limit of 300 is
        // reached after about 328 steps when the clock gets its full share.
        world.step(1.0 / 60.0);
        ++frames;
    }
    const double wall = since(start);
    const double sim = world.clock().time - t0;
    std::printf(
        "headless: %lld frames in %.2f s at time scale 55, %.0f game s; %d of 6 ships afloat and "
        "the boat %s at the end\n",
        frames, wall, sim, shipsAfloat(world), ButtonManagerFields::alive ? "afloat" : "lost");
    // 300 game seconds run in 2 wall seconds print as 150.
    std::printf("sim_per_wall=%.0f\n", sim / wall);
    return 0;
}

}  // namespace

int runBattleBench(int argc, char** argv) {
    BattleOptions o;
    if (int code = parseBattle(argc, argv, o)) return code;
    if (o.headless) return battleHeadless(o);

    // The scene is prepared before the world exists and built only once the window is open. The
    // console commands must be registered before setUpBattle, which works through them.
    content::prepareGameScene();
    World world;
    Console console(world);
    auto opened = WindowApp::open(world, console, o.window);
    if (!opened.app) {
        std::fprintf(stderr, "Tinfish could not open a window: %s\n", opened.error.c_str());
        return 1;
    }
    WindowApp& app = *opened.app;
    content::buildGameScene(world);
    content::addConsoleCommands(world, console);
    if (!setUpBattle(world, console)) return 1;
    // The fires and smoke fill before measuring.
    for (int i = 0; i < 120; ++i) app.frame();

    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(o.frames));
    long long triangles = 0;
    int particles = 0, drawCalls = 0, shells = 0;
    for (long long f = 0; f < o.frames; ++f) {
        const auto start = Steady::now();
        if (!app.frame()) break;
        // Waits until the GPU has finished the frame; without it the sample would cover little
        // more than queuing the commands.
        glFinish();
        times.push_back(std::chrono::duration<double, std::milli>(Steady::now() - start).count());
        const auto& stats = app.renderer().stats();
        // Triangles are summed for a mean per frame, while the other figures keep their peak. All
        // of this runs after the sample is taken and does not count towards it.
        triangles += stats.triangles;
        particles = std::max(particles, stats.particles);
        drawCalls = std::max(drawCalls, stats.drawCalls);
        shells = std::max(shells, static_cast<int>(world.findAllWithTag("Gun").size()));
    }
    // Keeps the division below valid when the window closed before the first sample.
    const double n = std::max<double>(1, static_cast<double>(times.size()));
    const render::PixelSize size = app.window().drawableSize();
    std::printf("renderer: %s (%s)\n", app.window().glRenderer().c_str(),
                app.window().glVersion().c_str());
    std::printf(
        "battle: %d of 6 ships afloat, %d escorts hunting, up to %d shells in the air; %dx%d, %zu "
        "frames; up to %d particles and %d draw calls a frame\n",
        shipsAfloat(world), escortsHunting(world), shells, size.width, size.height, times.size(),
        particles, drawCalls);
    // With 300 samples the 95th percentile lies at index 0.95 * 299 = 284.05 of the sorted times,
    // so it is almost exactly sample 284.
    std::printf("median_ms=%.2f p95_ms=%.2f triangles=%lld\n", percentile(times, 0.5),
                percentile(times, 0.95),
                static_cast<long long>(static_cast<double>(triangles) / n));
    return times.empty() ? 1 : 0;
}

}  // namespace tf::bench
