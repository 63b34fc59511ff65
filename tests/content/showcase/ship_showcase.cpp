// Pictures of the enemy's ships on the open sea: each model at periscope range as the boat's
// periscope frames it, and close views of each level of detail. The pictures in docs/ come
// from it:
//   ship_showcase --out docs [--only NAME] [--close] [--size WxH]
// With --bench it measures instead what a convoy costs the renderer: the median frame with six
// ships 300 units off through the periscope's lens and through the naked eye's, against the
// empty sea.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/ship_models/ship_models.hpp"
#include "engine/console.hpp"
#include "engine/game_object.hpp"
#include "engine/render/window_app.hpp"
#include "engine/world.hpp"
#include "fx/set_light.hpp"

namespace {

using namespace tf;

struct Shot {
    std::string file;
    double distance;  // from the eye to the ship's middle
    double fov;
    double eyeHeight;
    double bearing;  // the ship's heading against the line of sight, degrees
    int level;       // a forced level of detail, or -1 for the renderer's choice
};

// One ship on the sea, in front of a camera looking north.
void stage(World& world, const content::ShipModel& m, const Shot& s) {
    for (GameObject* o : world.roots())
        if (o->name() == "ship") world.destroy(o);
    world.step(0);
    GameObject& ship = world.create("ship");
    ship.setPosition({0, -m.waterline, s.distance});
    ship.setEulerAngles({0, s.bearing, 0});
    const auto part = [&](GameObject& parent, const content::ShipPart& p, const Vec3& euler) {
        GameObject& o = world.create("part", &parent);
        o.setLocalPosition(p.position);
        o.setLocalEulerAngles(euler);
        if (s.level < 0) {
            content::addShipMeshes(o, p.meshes);
        } else {
            const auto& mesh = p.meshes.level[static_cast<std::size_t>(s.level)];
            o.add<MeshRenderer>(mesh);
        }
        return &o;
    };
    content::ShipPart hull{Vec3(0), m.hull};
    part(ship, hull, Vec3(0));
    for (const auto& g : m.guns) {
        GameObject* mount = part(ship, g.mount, {0, g.restYaw, 0});
        part(*mount, g.barrel, {g.alongBack ? 3 : -3, 0, 0});
    }
    for (const auto& p : m.propellers) part(ship, p, Vec3(0));
    for (const auto& t : m.torpedoMounts) part(ship, t.mount, {0, 40, 0});
}

void addShip(World& world, const content::ShipModel& m, const Vec3& at, double yaw) {
    GameObject& ship = world.create("ship");
    ship.setPosition(at + Vec3(0, -m.waterline, 0));
    ship.setEulerAngles({0, yaw, 0});
    content::addShipMeshes(ship, m.hull);
    for (const auto& g : m.guns) {
        GameObject& mount = world.create("mount", &ship);
        mount.setLocalPosition(g.mount.position);
        mount.setLocalEulerAngles({0, g.restYaw, 0});
        content::addShipMeshes(mount, g.mount.meshes);
        GameObject& barrel = world.create("barrel", &mount);
        barrel.setLocalPosition(g.barrel.position);
        content::addShipMeshes(barrel, g.barrel.meshes);
    }
    for (const auto& p : m.propellers) {
        GameObject& o = world.create("screw", &ship);
        o.setLocalPosition(p.position);
        content::addShipMeshes(o, p.meshes);
    }
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Frames alternate in short runs between the group shown and hidden, so that the load of a
// shared machine falls on both alike; the difference of the medians is what the ships cost.
int bench(World& world, WindowApp& app, GameObject& eye, Camera& camera, int frames) {
    eye.setPosition({0, 2.2, 0});
    eye.setRotation(lookRotation({0, 0, 1}));
    camera.farClip = 3000;
    // A convoy's full group spread across the lens, 300 units off.
    const char* const group[] = {"suh2Pr", "suh1Pr", "esm2", "esm1", "drdPref", "suh1Pr"};
    std::vector<GameObject*> ships;
    for (int i = 0; i < 6; ++i) {
        const double x = -55 + 22 * i;
        addShip(world, *content::shipModel(group[i]), {x, 0, 300 + 12 * (i % 3)}, 60 + 10 * i);
    }
    for (GameObject* o : world.roots())
        if (o->name() == "ship") ships.push_back(o);
    for (double fov : {15.0, 60.0}) {
        camera.fieldOfView = fov;
        std::vector<double> with, without;
        long long trianglesWith = 0, trianglesWithout = 0;
        for (int run = 0; run < std::max(2, frames / 10); ++run) {
            const bool shown = run % 2 == 0;
            for (GameObject* o : ships) o->setActive(shown);
            app.frame();  // the first frame after a change is not counted
            for (int i = 0; i < 10; ++i) {
                const auto start = std::chrono::steady_clock::now();
                if (!app.frame()) return 1;
                glFinish();
                const double ms = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - start)
                                      .count();
                (shown ? with : without).push_back(ms);
                (shown ? trianglesWith : trianglesWithout) = app.renderer().stats().triangles;
            }
        }
        const double a = median(with), b = median(without);
        std::printf(
            "%.0f-degree lens: empty sea median_ms=%.2f (triangles=%lld), six ships at 300 "
            "median_ms=%.2f (triangles=%lld): the ships cost %.2f ms\n",
            fov, b, trianglesWithout, a, trianglesWith, a - b);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    WindowOptions options;
    options.rememberGeometry = false;
    options.vsync = false;
    std::string out = ".", only;
    bool close = false;
    int benchFrames = 0;
    for (int i = 1; i < argc;) {
        std::string error;
        const int used = consumeWindowOption(argc, argv, i, options, error);
        const std::string a = argv[i];
        if (used < 0) {
            std::fprintf(stderr, "ship_showcase: %s\n", error.c_str());
            return 2;
        }
        if (used > 0) {
            i += used;
        } else if (a == "--out" && i + 1 < argc) {
            out = argv[i + 1];
            i += 2;
        } else if (a == "--only" && i + 1 < argc) {
            only = argv[i + 1];
            i += 2;
        } else if (a == "--bench" && i + 1 < argc) {
            benchFrames = std::max(1, std::atoi(argv[i + 1]));
            i += 2;
        } else if (a == "--close") {
            close = true;
            ++i;
        } else {
            std::fprintf(stderr,
                         "usage: ship_showcase [--size WxH] [--out DIR] [--only NAME] [--close] "
                         "[--bench FRAMES]\n");
            return 2;
        }
    }
    World world;
    Console console(world);
    world.environment().sky = SetLight::brightDay();
    GameObject& sun = world.create("sun");
    sun.setEulerAngles({40, -50, 0});
    Light& light = sun.add<Light>();
    light.colour = Colour::rgba8(255, 244, 214, 255);
    light.intensity = 0.8;
    GameObject& eye = world.create("eye");
    Camera& camera = eye.add<Camera>();
    auto opened = WindowApp::open(world, console, options);
    if (!opened.app) {
        std::fprintf(stderr, "ship_showcase: could not open a window: %s\n", opened.error.c_str());
        return 1;
    }
    WindowApp& app = *opened.app;
    if (benchFrames > 0) return bench(world, app, eye, camera, benchFrames);
    for (const std::string& name : content::shipModelNames()) {
        if (!only.empty() && name != only) continue;
        const content::ShipModel& m = *content::shipModel(name);
        std::printf("%s: length %.1f beam %.1f draught %.1f; triangles %zu / %zu / %zu\n",
                    name.c_str(), m.length, m.beam, m.draught, m.triangles(0), m.triangles(1),
                    m.triangles(2));
        const double near = m.length * 1.6;
        std::vector<Shot> shots{
            // The harbour's launch is met closer than a convoy's ships.
            {out + "/ships-" + name + ".png", m.length < 10 ? 90.0 : 300.0, 15, 2.2, 65, -1},
            {out + "/ships-" + name + "-close.png", near, 40, m.length * 0.3, 55, 0}};
        if (close) {
            for (int level = 0; level < content::kShipLodCount; ++level)
                shots.push_back({out + "/close-" + name + "-lod" + std::to_string(level) + ".png",
                                 near, 40, m.length * 0.3, 55, level});
            shots.push_back(
                {out + "/close-" + name + "-bow.png", near, 40, m.length * 0.12, -25, 0});
            shots.push_back({out + "/close-" + name + "-side.png", near, 40, 2, 90, 0});
        }
        for (const Shot& s : shots) {
            stage(world, m, s);
            eye.setPosition({0, s.eyeHeight, 0});
            // Look at the ship's middle, a little above its deck.
            const Vec3 target(0, m.deckY + 1.0 - m.waterline, s.distance);
            eye.setRotation(lookRotation(target - eye.position()));
            camera.fieldOfView = s.fov;
            camera.farClip = 3000;
            for (int i = 0; i < 3; ++i) {
                world.step(1.0 / 60.0);
                app.frame();
            }
            const std::string failure = app.screenshot(s.file);
            if (!failure.empty()) {
                std::fprintf(stderr, "ship_showcase: %s\n", failure.c_str());
                return 1;
            }
            std::printf("  wrote %s\n", s.file.c_str());
        }
    }
    return 0;
}
