/*
 * Picks the drawing settings from the GL renderer's name: a case-sensitive search for known
 * software rasterisers decides between the defaults and a lighter set.
 */
#include "engine/render/render_quality.hpp"

namespace tf::render {

bool isSoftwareRenderer(std::string_view r) {
    return r.find("llvmpipe") != std::string_view::npos ||
           r.find("softpipe") != std::string_view::npos ||
           r.find("Software") != std::string_view::npos;
}

RenderQuality qualityFor(std::string_view glRenderer) {
    RenderQuality q;
    if (isSoftwareRenderer(glRenderer)) {
        // Fields not set here keep their defaults, as they do for a name that matches nothing.
        q.software = true;
        q.msaaSamples = 0;
        q.particleScale = 0.5;
        q.drawDistanceScale = 0.6;
        q.lodDistanceScale = 0.6;
        q.waterRings = 32;
        q.waterSegments = 48;
        q.lightWater = true;
    }
    return q;
}

}  // namespace tf::render
