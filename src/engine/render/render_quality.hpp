#pragma once
// Lighter defaults on a software rasteriser (llvmpipe and the like). They change how the
// game looks, never what happens in it: fewer particles are drawn, coarser levels of detail
// come sooner, far objects are dropped earlier, no multisampling.
#include <string_view>

namespace tf::render {

struct RenderQuality {
    bool software = false;
    int msaaSamples = 4;           // 0: draw straight into the window
    double particleScale = 1;      // ParticleEmitter::lightenScale
    double drawDistanceScale = 1;  // of the camera's far clip, for culling
    double lodDistanceScale = 1;   // switch distances of MeshRenderer::lods
    int waterRings = 64;
    int waterSegments = 96;
    bool lightWater = false;  // one ripple layer
};

bool isSoftwareRenderer(std::string_view glRenderer);
RenderQuality qualityFor(std::string_view glRenderer);

}  // namespace tf::render
