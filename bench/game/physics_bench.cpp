/*
 * Times the physics alone, without a window or game scripts. It builds a wavy sea bottom and a
 * grid of 100 driven bodies, runs 100 steps to settle, then times the requested number of steps
 * and prints the rate.
 */
#include "bench/game/physics_bench.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/world.hpp"

namespace tf::bench {

int runPhysicsBench(const std::vector<std::string>& args) {
    int steps = 3000;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--steps") steps = std::max(1, std::atoi(args[i + 1].c_str()));

    WorldOptions options;
    // A fixed seed and no time budget keep the work the same from run to run.
    options.seed = 7;
    options.physicsBudgetSeconds = 0;
    World world(std::move(options));
    // A bottom for the rays and a hundred boats and ships drifting about under thrust.
    auto ground = std::make_shared<HeightfieldData>();
    // 129 points at 25 units span 128 * 25 = 3200 units, which the offset of -1600 centres on the
    // origin. The heights stay between -40 and -20.
    ground->columns = ground->rows = 129;
    ground->cellSize = 25;
    ground->heights.resize(129 * 129);
    for (int r = 0; r < 129; ++r)
        for (int c = 0; c < 129; ++c)
            ground->heights[static_cast<size_t>(r * 129 + c)] =
                static_cast<float>(-30 - 10 * std::sin(r * 0.1) * std::cos(c * 0.13));
    GameObject& bottom = world.create("Bottom");
    bottom.setTag("Terrain");
    bottom.setPosition({-1600, 0, -1600});
    bottom.add<Collider>(Collider::heightfield(ground));

    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 100; ++i) {
        GameObject& o = world.create("Body" + std::to_string(i));
        // Ten bodies to a row, 30 units apart: body 37 stands at x = 7 * 30 - 150 = 60 and z = 3 *
        // 30 - 150 = -60.
        o.setPosition({(i % 10) * 30.0 - 150, -5, (i / 10) * 30.0 - 150});
        o.add<Collider>(Collider::box({3, 2, 12}));
        auto& rb = o.add<RigidBody>();
        rb.setMass(5000);
        rb.setDrag(0.1);
        rb.setAngularDrag(0.1);
        rb.setUseGravity(false);
        bodies.push_back(&rb);
    }
    auto run = [&](int n) {
        for (int s = 0; s < n; ++s) {
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                bodies[i]->addRelativeForce({0, 0, -200});
                // Neighbouring bodies turn opposite ways.
                bodies[i]->addRelativeTorque({0, (i % 2 ? 50.0 : -50.0), 0});
            }
            for (int r = 0; r < 20; ++r) {
                // Every fifth body casts a ray, from body 0 to body 95.
                GameObject& from = bodies[static_cast<size_t>(r * 5)]->gameObject();
                world.raycast(from.position(), from.back() + Vec3(0, -0.2, 0), 50, &from);
            }
            world.step(world.clock().fixedDeltaTime);
        }
    };
    run(100);  // warm up
    auto t0 = std::chrono::steady_clock::now();
    run(steps);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("steps_per_s=%.1f step_ms=%.3f bodies=100 rays_per_step=20 steps=%d\n",
                steps / seconds, 1000.0 * seconds / steps, steps);
    return 0;
}

}  // namespace tf::bench
