#include "bench/game/render_bench.hpp"

#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/game/bench_measures.hpp"
#include "engine/console.hpp"
#include "engine/game_object.hpp"
#include "engine/render/window_app.hpp"
#include "engine/world.hpp"
#include "testkit/showcase_scene.hpp"

namespace tf::bench {

namespace {

// Seconds since this process was started, from the kernel's record of its start.
double secondsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name stands in parentheses and may itself hold spaces or brackets, so the last
    // closing one is the only sure place to start counting fields.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // After the command name: state is field 3; starttime is field 22.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    // The loop has used up fields 3 to 21, so the next number read is field 22.
    if (!(fields >> startTicks)) return -1;
    timespec now{};
    // The kernel counts the start time from boot with suspended time included, and this clock does
    // the same. At 100 ticks a second, a start of 250000 ticks is 2500 s after boot.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return now.tv_sec + now.tv_nsec * 1e-9 - startTicks / ticks;
}

// Swaps the stand-in terrain for the real one and moves the rest of the scene onto it.
void putOnRealTerrain(World& world, showcase::BenchScene& scene, const RealTerrainBench& terrain) {
    // A copy of the list, as destroying objects while walking the world's own list could disturb
    // the loop.
    const std::vector<GameObject*> roots = world.roots();
    for (GameObject* o : roots) {
        if (o->name() == "Terrain")
            world.destroy(o);
        else
            o->setPosition(o->position() + terrain.origin);
    }
    scene.terrainChunks = 0;
    // Built after the loop, so the new terrain is not itself moved by the origin.
    terrain.build(world);
    world.environment().fog.enabled = false;
    if (Camera* c = scene.camera->get<Camera>()) c->farClip = terrain.farClip;
}

}  // namespace

int runRenderBench(int argc, char** argv, const RealTerrainBench* terrain) {
    const std::string benchName = terrain ? terrain->name : "render";
    const std::string usage =
        "usage: tinfish --bench " + benchName + " [--size WxH] [--frames N] [--gles] [--msaa N]\n";
    WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    options.rememberGeometry = false;
    long long frames = 300;
    for (int i = 1; i < argc;) {
        const std::string a = argv[i];
        if (a == "--bench" || a == benchName) {
            ++i;
            continue;
        }
        if (a == "--frames") {
            std::string error;
            const int used = consumeWindowOption(argc, argv, i, options, error);
            if (used < 0) {
                std::fprintf(stderr, "tinfish --bench %s: %s\n", benchName.c_str(), error.c_str());
                return 2;
            }
            // The count is taken over and the window's own limit cleared, so the first frame drawn
            // below does not use up one of the measured ones.
            frames = options.maxFrames;
            options.maxFrames = 0;
            i += used;
            continue;
        }
        std::string error;
        const int used = consumeWindowOption(argc, argv, i, options, error);
        if (used <= 0) {
            std::fprintf(stderr, "tinfish --bench %s: %s\n%s", benchName.c_str(),
                         used < 0 ? error.c_str() : ("unknown option " + a).c_str(), usage.c_str());
            return 2;
        }
        i += used;
    }

    World world;
    Console console(world);
    showcase::BenchScene scene = showcase::buildBenchScene(world);
    // The swap has to come before the window opens, so that the first frame already shows the real
    // terrain and its time includes it.
    if (terrain) putOnRealTerrain(world, scene, *terrain);
    auto opened = WindowApp::open(world, console, options);
    if (!opened.app) {
        std::fprintf(stderr, "Tinfish could not open a window: %s\n", opened.error.c_str());
        return 1;
    }
    WindowApp& app = *opened.app;
    app.frame();
    // The first frame counts only when the GPU is done with it, so the figure below covers
    // everything from process start to a finished picture.
    glFinish();
    const double firstFrameMs = secondsSinceProcessStart() * 1000.0;

    // Let every funnel fill its smoke before measuring (and the real terrain build its
    // nearer chunks' detail, a few a frame, as the game does while the boat leaves port).
    for (int i = 0; i < 240; ++i) world.step(1.0 / 60.0);

    GameObject& camera = *scene.camera;
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    long long triangles = 0;
    int particles = 0, drawCalls = 0;
    using Clock = std::chrono::steady_clock;
    for (long long f = 0; f < frames; ++f) {
        // A slow look round across the convoys, as from a conning tower.
        const double t = frames > 1 ? static_cast<double>(f) / static_cast<double>(frames - 1) : 0;
        // The yaw goes from -35 to 35 degrees: with 300 frames, frame 0 looks at -35 and frame 299
        // at 35. A single frame takes t = 0, which avoids dividing by zero. The turn is made
        // before the clock starts.
        camera.setEulerAngles({4, -35 + 70 * t, 0});
        const auto start = Clock::now();
        if (!app.frame()) break;
        glFinish();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        const auto& stats = app.renderer().stats();
        if (terrain)
            scene.terrainChunks = std::max(scene.terrainChunks, terrain->shownChunks(world));
        // A running sum, divided by the frame count at the end, whereas particles and draw calls
        // keep their highest value.
        triangles += stats.triangles;
        particles = std::max(particles, stats.particles);
        drawCalls = std::max(drawCalls, stats.drawCalls);
    }
    const double n = std::max<double>(1, static_cast<double>(times.size()));
    const render::PixelSize size = app.window().drawableSize();
    std::printf("renderer: %s (%s)\n", app.window().glRenderer().c_str(),
                app.window().glVersion().c_str());
    std::printf(
        "scene: %d terrain chunks, %d ships, %d emitters; %dx%d, %zu frames; up to %d "
        "particles and %d draw calls a frame\n",
        scene.terrainChunks, scene.ships, scene.emitters, size.width, size.height, times.size(),
        particles, drawCalls);
    std::printf("median_ms=%.2f p95_ms=%.2f first_frame_ms=%.0f triangles=%lld\n",
                percentile(times, 0.5), percentile(times, 0.95), firstFrameMs,
                static_cast<long long>(static_cast<double>(triangles) / n));
    // A window closed before any frame was measured makes the run fail.
    return times.empty() ? 1 : 0;
}

}  // namespace tf::bench
