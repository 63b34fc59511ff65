/*
 * Checks how much of a requested time scale of 55 the game really delivers. The boat is put to sea
 * with a long route, and the scale is raised through the map's own controls. Headless, the world
 * is stepped as fast as it can go until the time is up or the scale changes. In a window, the
 * delivered scale is measured over real frames, then once more with the slider locked. Both paths
 * need putToSea to return a map, and the console commands must be registered before it runs.
 */
#include "bench/game/timescale_bench.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/game/bench_measures.hpp"
#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/render/window_app.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "map/map_way.hpp"

namespace tf::bench {

namespace {

// Compared exactly with the clock's time scale in the headless loop, so it must equal the scale
// that putToSea reaches.
constexpr double kRequested = 55;
// Open water south of Gotland's latitude, deep for hundreds of kilometres east.
constexpr double kStartX = 0, kStartZ = -13500;

// The player at sea on the open Baltic, a route plotted far east and the map open at 55x.
MapWay* putToSea(World& world, Console& console) {
    console.execute("frames 2");
    console.execute("call MenuScript.offMenu");
    console.execute("frames 2");
    console.execute("place Igrok " + std::to_string(kStartX) + " -0.6 " + std::to_string(kStartZ) +
                    " 270");
    console.execute("frames 2");
    // The result is a plain pointer to a script in the world; without one there is nothing to
    // steer the time scale with, and both callers give up.
    MapWay* map = world.findScript<MapWay>();
    if (!map) return nullptr;
    map->pressButtonMap();
    map->premCurve();
    Camera* cam = map->mapCamera();
    // Back and forth across 1 500 units of deep water, as long a route as the map takes.
    for (int i = 1; i < 100; ++i) {
        // The map takes taps in screen positions, so each route point is projected through the
        // map's camera first. Point 1 lies at x = 1500, z = -13440, point 2 at x = 0, z = -13380,
        // and point 3 at x = 1500, z = -13500.
        const Vec3 s =
            cam->worldToScreenPoint({kStartX + 1500.0 * (i % 2), 10, kStartZ + 60.0 * (i % 3)});
        map->tapAt({s.x, s.y});
    }
    map->premCurve();
    // These presses have to bring the scale to 55. If it ended anywhere else, the headless loop
    // would stop before its first step.
    for (int i = 0; i < 6; ++i) map->timeFaster();
    return map;
}

struct Options {
    bool headless = false;
    double seconds = 30;
    WindowOptions window;
};

// Returns 0 to go on or 2 as the exit status. Seconds apply to the headless run and to the first
// windowed measurement.
int parse(int argc, char** argv, Options& o) {
    o.window.width = 1280;
    o.window.height = 720;
    o.window.vsync = false;
    o.window.rememberGeometry = false;
    for (int i = 1; i < argc;) {
        const std::string a = argv[i];
        if (a == "--bench" || a == "timescale" || a == "--headless") {
            if (a == "--headless") o.headless = true;
            ++i;
            continue;
        }
        if (a == "--seconds" && i + 1 < argc) {
            o.seconds = std::atof(argv[i + 1]);
            i += 2;
            continue;
        }
        std::string error;
        const int used = consumeWindowOption(argc, argv, i, o.window, error);
        if (used <= 0) {
            std::fprintf(stderr,
                         "tinfish --bench timescale: %s\nusage: tinfish --bench timescale "
                         "[--size WxH] [--seconds S] [--headless]\n",
                         used < 0 ? error.c_str() : ("unknown option " + a).c_str());
            return 2;
        }
        i += used;
    }
    return 0;
}

int headless(const Options& o) {
    WorldOptions wo;
    wo.physicsBudgetSeconds = 0;  // as scripted runs: every physics step runs
    World world(std::move(wo));
    content::buildGameScene(world);
    Console console(world);
    content::addConsoleCommands(world, console);
    MapWay* map = putToSea(world, console);
    if (!map) return 1;
    // Game time and step count are noted after the setup, so only the differences made by the loop
    // are reported.
    const double t0 = world.clock().time;
    const long long s0 = world.clock().fixedStepCount;
    const auto start = Steady::now();
    long long frames = 0;
    // Stops early when the game itself changes the scale, as the figures would then mix two
    // speeds.
    while (since(start) < o.seconds && world.clock().timeScale == kRequested) {
        world.step(1.0 / 60.0);
        ++frames;
    }
    const double wall = since(start);
    const double sim = world.clock().time - t0;
    std::printf(
        "headless: %lld frames in %.1f s; time scale %.0f at the end (%d route points left)\n",
        frames, wall, world.clock().timeScale, map->curNumPoint() - 1);
    std::printf("sim_per_wall=%.0f steps_per_wall=%.0f requested=%.0f\n", sim / wall,
                static_cast<double>(world.clock().fixedStepCount - s0) / wall, kRequested);
    return 0;
}

// The delivered field is a share of the requested scale, with 1 meaning all of it, not the scale
// itself.
struct TimescaleRun {
    double delivered, fps;
    long long throttled;
};

// Drives the window for the given wall time and compares the game clock with it. 1100 game seconds
// in 30 wall seconds is a scale of 36.7, which at a requested 55 gives 0.667.
TimescaleRun measure(World& world, WindowApp& app, double seconds, double requested) {
    const double t0 = world.clock().time;
    const auto start = Steady::now();
    long long frames = 0, throttled = 0;
    while (since(start) < seconds) {
        // A closed window ends the measurement early; the rates stay right because they use the
        // wall time that really passed.
        if (!app.frame()) break;
        ++frames;
        throttled += world.lastFrameThrottled();
    }
    const double wall = since(start);
    return {(world.clock().time - t0) / wall / requested, static_cast<double>(frames) / wall,
            throttled};
}

}  // namespace

int runTimescaleBench(int argc, char** argv) {
    Options o;
    if (int code = parse(argc, argv, o)) return code;
    if (o.headless) return headless(o);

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
    MapWay* map = putToSea(world, console);
    if (!map) return 1;
    // The chart drawn and the first frames behind us before measuring.
    for (int i = 0; i < 30; ++i) app.frame();

    // Taken before the slider is locked, since the lock changes the scale.
    const TimescaleRun free = measure(world, app, o.seconds, kRequested);
    const Vec3 p = world.find("Igrok")->position();
    std::printf("renderer: %s; %dx%d; the boat at %.0f %.0f, %d route points left\n",
                app.window().glRenderer().c_str(), app.window().drawableSize().width,
                app.window().drawableSize().height, p.x, p.z, map->curNumPoint() - 1);

    // A convoy group near the boat: it resets the scale and locks the slider; + is refused.
    map->setSlaider();
    map->desableSlider();
    // The same six presses that raised the scale in putToSea. A delivered value near 1 shows that
    // they had no effect this time.
    for (int i = 0; i < 6; ++i) map->timeFaster();
    // Always three seconds, whatever --seconds says.
    const TimescaleRun locked = measure(world, app, 3, 1);
    std::printf("locked (a convoy near): requested=1 delivered=%.3f label=%s fps=%.1f\n",
                locked.delivered, map->timeLabel().c_str(), locked.fps);
    map->enabledSlider();

    std::printf("frames cut short by the real-time cap: %lld\n", free.throttled);
    // Multiplied by the requested scale to turn the share back into a scale: 0.667 prints as about
    // 36.7.
    std::printf("requested=%.0f delivered=%.3f fps=%.1f\n", kRequested, free.delivered * kRequested,
                free.fps);
    return 0;
}

}  // namespace tf::bench
