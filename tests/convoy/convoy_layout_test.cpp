// The convoy's station points keep its ships clear of one another at their own sizes: a ship
// keeps station to within 20 units, so two hulls on their points never touch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/convoy/convoy_content.hpp"
#include "content/ship_models/ship_models.hpp"
#include "convoy/convoy_script.hpp"

namespace tf::test {
namespace {

TEST(ConvoyLayout, ShipsOnTheirStationPointsStandClearOfEachOther) {
    const char* types[] = {"suh2Pr", "suh1Pr", "esm2", "esm1", "drdPref", "suh1Pr"};
    for (int a = 1; a <= ConvoyScript::kGroupRows; ++a)
        for (int b = a + 1; b <= ConvoyScript::kGroupRows; ++b) {
            const content::ShipModel* ma = content::shipModel(types[a - 1]);
            const content::ShipModel* mb = content::shipModel(types[b - 1]);
            ASSERT_TRUE(ma && mb);
            const Vec3 pa = content::convoyStationOffset(a), pb = content::convoyStationOffset(b);
            // Headed the convoy's way, each hull a box of its length along z and beam along x.
            const double gapZ = std::abs(pa.z - pb.z) - (ma->length + mb->length) / 2;
            const double gapX = std::abs(pa.x - pb.x) - (ma->beam + mb->beam) / 2;
            EXPECT_GT(std::max(gapZ, gapX), 40) << "ships " << a << " and " << b << ": " << gapZ
                                                << " apart along, " << gapX << " across";
        }
}

}  // namespace
}  // namespace tf::test
