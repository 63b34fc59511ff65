#pragma once
// Every shader of the renderer, written once in the part of GLSL that desktop GL 3.3 and
// GL ES 3.0 share, so the same sources serve the phone build. Only the first lines differ
// (shaderHeader); the ES variants are checked with glslangValidator by a test.
#include <string>
#include <string_view>
#include <vector>

namespace tf::render {

enum class ShaderDialect { Desktop330, Es300 };
enum class ShaderStage { Vertex, Fragment };

struct ShaderSource {
    std::string_view name;
    std::string vertex;    // body, without the version line
    std::string fragment;  // body, without the version line
};

std::string_view shaderHeader(ShaderDialect dialect);
std::string fullShaderSource(ShaderDialect dialect, const std::string& body);

// Untextured variants read no texture: on a software rasteriser every texel read costs.
const ShaderSource& meshShader(bool textured);
const ShaderSource& billboardShader();  // sprites, particles and line ribbons
const ShaderSource& skyShader();
// The light variant shades the sea with one ripple layer instead of two.
const ShaderSource& waterShader(bool light);
const ShaderSource& interfaceShader(bool textured);
std::vector<const ShaderSource*> allShaders();

}  // namespace tf::render
