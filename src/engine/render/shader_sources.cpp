/*
 * Holds the GLSL text of the mesh, billboard, sky, water and interface shaders and hands it out by
 * reference. Bodies carry no #version line: fullShaderSource puts the dialect's header in front,
 * as GLSL wants it first. Variants differ by a #define ahead of the fragment body. The world-space
 * shaders work with the eye at the origin, so the length of a position is its distance for fog,
 * and its negation points to the eye. Attribute locations and uniform names are a contract with
 * the code that fills them.
 */
#include "engine/render/shader_sources.hpp"

namespace tf::render {

namespace {

// Fog over the distance to the eye. Modes: 0 none, 1 linear, 2 exponential,
// 3 exponential squared.
const char* kFog = R"(
uniform int uFogMode;
uniform vec3 uFogParams;  // density, start, end
uniform vec3 uFogColour;
float fogVisibility(float d) {
    if (uFogMode == 1) return clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 0.0001), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParams.x * d);
    if (uFogMode == 3) { float k = uFogParams.x * d; return exp(-k * k); }
    return 1.0;
}
)";

// The two variants share one vertex shader, so the same vertex layout serves both; only the
// fragment shader gets the define. Fog is computed per pixel here, because a large triangle can
// span a wide range of distances.
ShaderSource makeMesh(bool textured) {
    ShaderSource s;
    s.name = textured ? "mesh_textured" : "mesh";
    const std::string define = textured ? "#define TEXTURED\n" : "";
    s.vertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;           // object to world, moved so the eye sits at the origin
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColour;
out vec2 vUv;
out vec3 vRelative;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vRelative = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColour = aColour;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";
    // uSunDirection is negated because it points away from the sun: light travelling (0, -1, 0)
    // gives an upward normal a diffuse of 1, and a normal tilted by 60 degrees 0.5. With uLit at 0
    // the base colour passes unlit; emission is added either way. Fog goes on last and leaves
    // alpha alone. Linear fog from 100 to 300 gives visibility (300 - 150) / 200 = 0.75 at
    // distance 150, and the 0.0001 floor avoids a division by zero when start and end are equal.
    s.fragment = define + kFog + R"(
in vec3 vNormal;
in vec4 vColour;
in vec2 vUv;
in vec3 vRelative;
out vec4 fragColour;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
uniform vec4 uColour;
uniform vec3 uEmission;
uniform float uLit;
uniform vec3 uSunDirection;  // the way the sunlight travels
uniform vec3 uSunColour;     // colour times intensity
uniform vec3 uAmbient;
void main() {
    vec4 base = vColour * uColour;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    vec3 n = normalize(vNormal);
    // Double-sided surfaces are lit on the side the eye sees.
    if (dot(n, vRelative) > 0.0) n = -n;
    float diffuse = max(dot(n, -uSunDirection), 0.0);
    vec3 lit = base.rgb * (uAmbient + uSunColour * diffuse);
    vec3 rgb = mix(base.rgb, lit, uLit) + uEmission;
    fragColour = vec4(mix(uFogColour, rgb, fogVisibility(length(vRelative))), base.a);
}
)";
    return s;
}

// The fog function sits in the vertex shader here, unlike in the mesh shader. An aFog of 0 forces
// visibility to 1, so fogged and unfogged quads can share a draw call.
ShaderSource makeBillboard() {
    ShaderSource s;
    s.name = "billboard";
    // Fog is worked out per corner: the quads are small, and the pixels many.
    s.vertex = std::string(kFog) + R"(
layout(location = 0) in vec3 aPosition;  // world, eye at the origin
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aFog;      // 1: fogged, 0: not
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColour;
out float vVisibility;
void main() {
    vUv = aUv;
    vColour = aColour;
    vVisibility = mix(1.0, fogVisibility(length(aPosition)), aFog);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
    // uFogColour is declared again because the fog text is only in the vertex stage; the same name
    // and type in both stages link to a single uniform.
    s.fragment = R"(
in vec2 vUv;
in vec4 vColour;
in float vVisibility;
out vec4 fragColour;
uniform sampler2D uTexture;
uniform vec3 uFogColour;
void main() {
    vec4 c = vColour * texture(uTexture, vUv);
    fragColour = vec4(mix(uFogColour, c.rgb, vVisibility), c.a);
}
)";
    return s;
}

ShaderSource makeSky() {
    ShaderSource s;
    s.name = "sky";
    // A dome of directions around the eye. The smooth parts (the gradient, the overcast
    // greying, the fog at the horizon) are worked out at its corners; only the sun and the
    // clouds are left to each pixel.
    s.vertex = R"(
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewProjection;  // the camera's rotation only
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uCloudColour;
uniform float uCloudiness;
uniform vec2 uCloudDrift;
uniform vec4 uFogTint;         // fog colour, and how much of it the far distance takes
out vec3 vDirection;
out vec3 vBase;
out vec3 vCloud;
out vec2 vCloudUv;
out float vCloudFade;
out float vFog;
vec3 overcast(vec3 c) {
    float grey = dot(c, vec3(0.3, 0.55, 0.15));
    return mix(c, vec3(grey), uCloudiness * 0.6) * (1.0 - 0.3 * uCloudiness);
}
void main() {
    vec3 d = aDirection;
    vec3 c = d.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(d.y)) : mix(uHorizon, uGround, sqrt(sqrt(-d.y)));
    vBase = overcast(c);
    vCloud = overcast(uCloudColour);
    vCloudUv = d.xz / (max(d.y, 0.0) + 0.12) * 0.3 + uCloudDrift;
    vCloudFade = smoothstep(0.0, 0.12, d.y) * 0.92;
    float band = 1.0 - abs(d.y);
    float b2 = band * band;
    vFog = uFogTint.a * b2 * b2 * b2;
    vDirection = d;
    // At the far plane, behind everything drawn before.
    vec4 p = uViewProjection * vec4(d, 0.0);
    gl_Position = vec4(p.xy, p.w * 0.99999, p.w);
}
)";
    // Directions are normalised again because interpolation across a dome triangle shortens them.
    // The clamp of toSun at 0 is needed: the powers are even and would otherwise light a second
    // glow opposite the sun. They are built by squaring, s6 being the 6th power and s48 going 12,
    // 24, 48. Clouds take half the glow and hide the disc as cover nears 1; fog is mixed in last,
    // so it covers the sun at the horizon too.
    s.fragment = R"(
in vec3 vDirection;
in vec3 vBase;
in vec3 vCloud;
in vec2 vCloudUv;
in float vCloudFade;
in float vFog;
out vec4 fragColour;
uniform vec3 uToSun;
uniform vec3 uGlowColour;  // the sun's glow, greyed and dimmed with the clouds
uniform vec3 uDiscColour;
uniform float uSunCos;     // cosine of the disc's angular radius
uniform vec2 uCover;       // cloud cover ramp over the noise: start, end
uniform vec3 uFogColour;
uniform sampler2D uClouds; // tiling noise
void main() {
    vec3 d = normalize(vDirection);
    float toSun = max(dot(d, uToSun), 0.0);
    float s2 = toSun * toSun;
    float s6 = s2 * s2 * s2;
    float s48 = s6 * s6;
    s48 *= s48;
    s48 *= s48;
    float glow = s48 * 0.45 + s6 * 0.12;
    float cover = smoothstep(uCover.x, uCover.y, texture(uClouds, vCloudUv).r) * vCloudFade;
    vec3 c = mix(vBase + uGlowColour * glow, vCloud + uGlowColour * (glow * 0.5), cover);
    float disc = smoothstep(uSunCos - 0.0004, uSunCos + 0.0002, toSun) * (1.0 - cover);
    c = mix(c, uDiscColour, disc);
    fragColour = vec4(mix(c, uFogColour, vFog), 1.0);
}
)";
    return s;
}

ShaderSource makeWater(bool oneLayer) {
    ShaderSource s;
    s.name = oneLayer ? "water_light" : "water";
    const std::string define = oneLayer ? "#define ONE_RIPPLE_LAYER\n" : "";
    // Four long swells move the grid; a tiling ripple texture, sampled twice at different
    // scales, shades it. Its mipmaps calm the ripples with distance instead of letting them
    // shimmer.
    s.vertex = std::string(kFog) + R"(
layout(location = 0) in vec2 aGrid;  // from the grid centre, metres
uniform vec3 uCentre;                // the grid centre at the water height, eye at the origin
uniform mat4 uViewProjection;
uniform float uFadeDistance;
uniform vec4 uSwell[4];              // direction x, z, wave number, amplitude
uniform vec4 uSwellPhase;            // each swell's phase at the grid centre
uniform vec4 uRippleScale;           // texture repeats a metre, two layers (xy), their drift (zw)
uniform vec4 uRippleOffset;          // layer offsets at the grid centre
out vec3 vRelative;
out vec2 vSlope;
out vec4 vRippleUv;
out float vFog;
void main() {
    float fade = 1.0 - smoothstep(uFadeDistance * 0.25, uFadeDistance, length(aGrid));
    float height = 0.0;
    vec2 slope = vec2(0.0);
    for (int i = 0; i < 4; ++i) {
        float a = uSwell[i].w * fade;
        float t = uSwell[i].z * dot(uSwell[i].xy, aGrid) + uSwellPhase[i];
        height += a * sin(t);
        slope += a * uSwell[i].z * cos(t) * uSwell[i].xy;
    }
    vec3 world = uCentre + vec3(aGrid.x, height, aGrid.y);
    vRelative = world;
    vSlope = slope;
    vRippleUv = vec4(aGrid * uRippleScale.x + uRippleOffset.xy,
                     aGrid * uRippleScale.y + uRippleOffset.zw);
    vFog = fogVisibility(length(world));
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";
    // Both ripple forms decode a flat 0.5 to zero: 0.5 x 2 - 1 for one layer, 0.5 + 0.5 - 1 for
    // two. Reflection grows with the fourth power of the grazing term: 0.03 looking straight down,
    // about 0.09 at facing 0.5, and 1 along the surface, where the water also turns opaque. The
    // sun's glint adds a tight 64th power to a wide 16th. Seen from below, the upward normal is
    // negated to face the eye.
    s.fragment = define + R"(
in vec3 vRelative;
in vec2 vSlope;
in vec4 vRippleUv;
in float vFog;
out vec4 fragColour;
uniform sampler2D uRipples;  // slopes in red and green, 0.5 flat
uniform float uRippleStrength;
uniform vec3 uDeep;
uniform vec3 uSteel;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelowColour;
uniform vec3 uToSun;
uniform vec3 uSunColour;
uniform vec3 uFogColour;
uniform float uEyeBelow;
uniform float uOpacity;
void main() {
#ifdef ONE_RIPPLE_LAYER
    vec2 r = texture(uRipples, vRippleUv.xy).rg * 2.0 - 1.0;
#else
    vec2 r = texture(uRipples, vRippleUv.xy).rg + texture(uRipples, vRippleUv.zw).rg - 1.0;
#endif
    vec2 slope = vSlope + r * uRippleStrength;
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    vec3 toEye = normalize(-vRelative);
    vec3 c;
    float alpha;
    if (uEyeBelow < 0.5) {
        float facing = clamp(dot(n, toEye), 0.0, 1.0);
        float f = 1.0 - facing;
        float f2 = f * f;
        float fresnel = 0.03 + 0.97 * f2 * f2;
        vec3 refl = reflect(-toEye, n);
        vec3 sky = mix(uHorizon, uZenith, sqrt(clamp(refl.y, 0.0, 1.0)));
        // Green where the eye looks into the water, steel grey where it skims the surface.
        vec3 sheen = mix(uSteel, sky, 0.4);
        c = mix(uDeep, sheen, fresnel);
        float g = max(dot(refl, uToSun), 0.0);
        float g4 = g * g * g * g;
        float g16 = g4 * g4 * g4 * g4;
        c += uSunColour * (g16 * g16 * g16 * g16 * 2.5 + g16 * 0.08);
        alpha = mix(uOpacity, 1.0, fresnel);
    } else {
        // From below: a bright window overhead, and the surface mirrors the dark water
        // beyond the critical angle.
        float facing = clamp(dot(-n, toEye), 0.0, 1.0);
        float window = smoothstep(0.62, 0.72, facing);
        c = mix(uBelowColour * 0.7, mix(uHorizon, uZenith, facing) * 0.85 + uBelowColour * 0.25, window);
        alpha = 0.92;
    }
    fragColour = vec4(mix(uFogColour, c, vFog), alpha);
}
)";
    return s;
}

// Pixels map to clip space without a flip, as both have y going up: on a screen 1280 wide, x = 0
// gives -1, 640 gives 0 and 1280 gives 1.
ShaderSource makeInterface(bool textured) {
    ShaderSource s;
    s.name = textured ? "interface_textured" : "interface";
    const std::string define = textured ? "#define TEXTURED\n" : "";
    s.vertex = R"(
layout(location = 0) in vec2 aPosition;  // pixels, origin bottom-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
    // For glyphs the texel becomes white with the red channel as its alpha, so the vertex colour
    // tints the text: coverage 0.5 under a colour alpha of 0.8 gives 0.4. The plain variant has
    // neither uTexture nor uCoverage, so only uScreen can be looked up in it.
    s.fragment = define + R"(
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
#ifdef TEXTURED
uniform sampler2D uTexture;
uniform float uCoverage;  // 1: the texture is glyph coverage in its red channel
#endif
void main() {
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUv);
    t = mix(t, vec4(1.0, 1.0, 1.0, t.r), uCoverage);
    fragColour = vColour * t;
#else
    fragColour = vColour;
#endif
}
)";
    return s;
}

}  // namespace

// GLSL ES gives fragment shaders no default float precision, so the ES header has to state one;
// the desktop dialect needs only its version.
std::string_view shaderHeader(ShaderDialect dialect) {
    if (dialect == ShaderDialect::Es300) {
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    }
    return "#version 330 core\n";
}

std::string fullShaderSource(ShaderDialect dialect, const std::string& body) {
    std::string out(shaderHeader(dialect));
    out += body;
    return out;
}

// Both variants are built on the first call, whichever is asked for, and live until the program
// ends, so callers may keep the reference.
const ShaderSource& meshShader(bool textured) {
    static const ShaderSource plain = makeMesh(false), withTexture = makeMesh(true);
    return textured ? withTexture : plain;
}
const ShaderSource& billboardShader() {
    static const ShaderSource s = makeBillboard();
    return s;
}
const ShaderSource& skyShader() {
    static const ShaderSource s = makeSky();
    return s;
}
// `light` selects the variant with a single ripple texture read per pixel.
const ShaderSource& waterShader(bool light) {
    static const ShaderSource full = makeWater(false), oneLayer = makeWater(true);
    return light ? oneLayer : full;
}
const ShaderSource& interfaceShader(bool textured) {
    static const ShaderSource plain = makeInterface(false), withTexture = makeInterface(true);
    return textured ? withTexture : plain;
}

// Lists both variants of the mesh, water and interface shaders, and the single billboard and sky
// ones. The pointers stay valid because they refer to function statics. A new shader or variant
// has to be added here by hand.
std::vector<const ShaderSource*> allShaders() {
    return {
        &meshShader(false),  &meshShader(true),  &billboardShader(),      &skyShader(),
        &waterShader(false), &waterShader(true), &interfaceShader(false), &interfaceShader(true)};
}

}  // namespace tf::render
