// A whole game day at 55 times with no boat near: every convoy keeps to its route, on water
// at least 10 m deep, within 200 units of the stretches it sails. Here the sea's terrain and the
// route table meet.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "content/terrain/sea_terrain.hpp"
#include "convoy/convoy_routes.hpp"
#include "convoy_fixture.hpp"

namespace tf::test {
namespace {

double distanceToLeg(double x, double z, const convoy::SailedLeg& leg) {
    const double dx = leg.b.x - leg.a.x, dz = leg.b.z - leg.a.z;
    const double t =
        std::clamp(((x - leg.a.x) * dx + (z - leg.a.z) * dz) / (dx * dx + dz * dz), 0.0, 1.0);
    return std::hypot(x - (leg.a.x + t * dx), z - (leg.a.z + t * dz));
}

using ConvoyDay = ConvoySea;

TEST_F(ConvoyDay, EveryConvoySailsADayAtFiftyFiveOnDeepWaterAlongItsRoute) {
    std::string error;
    const content::HeightGrid& sea = content::sharedHeightGrid(&error);
    ASSERT_TRUE(sea.loaded()) << error;
    const std::vector<convoy::SailedLeg> legs = convoy::sailedLegs();

    // Two of each, so both directions and several starts are sailed.
    std::vector<ConvoyScript*> convoys;
    for (int copy = 0; copy < 2; ++copy)
        for (int n = 1; n <= 13; ++n) convoys.push_back(&convoy(n));
    world->setTimeScale(55);
    frame();
    std::vector<double> shallowest(convoys.size(), -1e9), farthest(convoys.size(), 0);
    std::vector<double> sailed(convoys.size(), 0);
    std::vector<Vec3> last;
    for (ConvoyScript* c : convoys) last.push_back(c->gameObject().position());
    long long frames = 0;
    while (world->clock().time < 86400) {
        frame();
        if (++frames % 8 != 0) continue;
        for (std::size_t i = 0; i < convoys.size(); ++i) {
            const Vec3 p = convoys[i]->gameObject().position();
            shallowest[i] = std::max(shallowest[i], sea.heightAt(p.x, p.z));
            double nearest = 1e9;
            for (const convoy::SailedLeg& leg : legs)
                if (leg.route == convoys[i]->routeNumber())
                    nearest = std::min(nearest, distanceToLeg(p.x, p.z, leg));
            farthest[i] = std::max(farthest[i], nearest);
            sailed[i] += glm::length(p - last[i]);
            last[i] = p;
        }
    }
    EXPECT_GE(world->clock().time, 86400);
    for (std::size_t i = 0; i < convoys.size(); ++i) {
        const int n = convoys[i]->routeNumber();
        EXPECT_LE(shallowest[i], -10)
            << "convoy " << n << " in water " << -shallowest[i] << " m deep";
        EXPECT_LE(farthest[i], 200) << "convoy " << n << " " << farthest[i] << " off its route";
        // A day at its speed: 0.45 to 0.78 units a second.
        EXPECT_NEAR(sailed[i], convoys[i]->speed() * 86400, 0.01 * sailed[i]) << "convoy " << n;
        std::printf(
            "convoy %2d: %7.0f units sailed, shallowest %5.1f m, at most %5.1f off its route\n", n,
            sailed[i], -shallowest[i], farthest[i]);
    }
    EXPECT_TRUE(ships().empty());
}

}  // namespace
}  // namespace tf::test
