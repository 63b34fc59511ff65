/*
 * Gives renderer names to the software check and to the quality choice and requires both to agree.
 * Software rasterisers lose multisampling and get reduced particles and distances, while hardware
 * keeps full particle and draw distance scales.
 */
#include "engine/render/render_quality.hpp"

#include <gtest/gtest.h>

namespace tf::render {
namespace {

TEST(RenderQuality, SoftwareRasterisersGetLighterSettings) {
    // "LLVM" appears both in the llvmpipe name and in a hardware Radeon name, so that word alone
    // cannot decide.
    const std::pair<const char*, bool> renderers[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Microsoft Basic Render Driver (Software)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const auto& [name, software] : renderers) {
        EXPECT_EQ(isSoftwareRenderer(name), software) << name;
        const RenderQuality q = qualityFor(name);
        EXPECT_EQ(q.software, software) << name;
        if (software) {
            EXPECT_EQ(q.msaaSamples, 0);
            EXPECT_LT(q.particleScale, 1);
            EXPECT_LT(q.drawDistanceScale, 1);
            EXPECT_LT(q.lodDistanceScale, 1);
        } else {
            EXPECT_GT(q.msaaSamples, 0);
            EXPECT_EQ(q.particleScale, 1);
            EXPECT_EQ(q.drawDistanceScale, 1);
        }
    }
}

}  // namespace
}  // namespace tf::render
