#pragma once
// What the scene shows: meshes, sprites, lines, particles, lights, cameras, fog and sky.
// These hold state and simulate without a window; the renderer draws them.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace tf {

struct RaycastHit;

// An RGBA8 image in memory, rows top to bottom.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool repeat = false;        // wrap instead of clamping at the edges
    bool smooth = true;         // linear filtering and mipmaps
    std::uint64_t version = 0;  // bump after editing the pixels so the renderer re-uploads
    // Set while the pixels are still being painted on another thread (the game paints its
    // pictures while it starts): `rgba` may be read only after waitUntilPainted().
    std::shared_future<void> painting;
    void waitUntilPainted() const {
        if (painting.valid()) painting.wait();
    }
};

// Triangles with per-vertex normal, colour and texture coordinates, in the object's frame.
struct Mesh {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colours;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    std::uint64_t version = 0;
    std::size_t triangleCount() const { return indices.size() / 3; }
    // Bounding sphere in the mesh frame, for culling.
    glm::vec3 boundsCenter{0};
    float boundsRadius = 0;
    void computeBounds();
};

struct Material {
    Colour colour{1, 1, 1, 1};  // multiplies the vertex colours
    std::shared_ptr<const Texture> texture;
    bool lit = true;
    bool transparent = false;
    bool additive = false;
    bool doubleSided = false;
    bool fog = true;
    Colour emission{0, 0, 0, 0};  // added after lighting (lamps, fire)
};

class MeshRenderer : public ClonableComponent<MeshRenderer> {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, Material material = {})
        : mesh(std::move(mesh)), material(std::move(material)) {}
    std::shared_ptr<const Mesh> mesh;
    Material material;
    // Coarser stand-ins by distance: drawn instead of `mesh` beyond each distance.
    struct Lod {
        double distance;
        std::shared_ptr<const Mesh> mesh;
    };
    std::vector<Lod> lods;
    int layer = 0;  // cameras draw the layers in their mask
};

// A textured quad. Billboards face the camera; flat ones lie in the object's x-z plane
// (a map symbol seen from above) or its x-y plane.
class SpriteRenderer : public ClonableComponent<SpriteRenderer> {
  public:
    enum class Facing { Camera, FlatXZ, FlatXY };
    std::shared_ptr<const Texture> sprite;
    Colour colour{1, 1, 1, 1};
    Vec2 size{1, 1};
    Facing facing = Facing::Camera;
    bool additive = false;
    bool fog = true;
    int layer = 0;
    int order = 0;  // among sprites, higher draws later
};

class LineRenderer : public ClonableComponent<LineRenderer> {
  public:
    std::vector<Vec3> points;  // world space when useWorldSpace, else the object's frame
    bool useWorldSpace = true;
    double width = 1;
    Colour colour{1, 1, 1, 1};
    int layer = 0;
    void setPositionCount(int n) { points.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
    int positionCount() const { return static_cast<int>(points.size()); }
    void setPosition(int i, const Vec3& p) {
        if (i >= 0 && i < positionCount()) points[static_cast<size_t>(i)] = p;
    }
};

struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    double age = 0;
    double lifetime = 1;
    float size = 1;
    float rotation = 0;
};

// Emits camera-facing particles. Particles live in the world, not in the emitter's frame.
class ParticleEmitter : public ClonableComponent<ParticleEmitter> {
  public:
    // Settings.
    bool loop = true;
    bool playOnAwake = true;     // also restarts whenever its object is shown again
    double duration = 5;         // one cycle; a non-looping emitter stops emitting after it
    int maxParticles = 1000;     // the particle limit
    double rate = 10;            // particles per second of game time
    double ratePerDistance = 0;  // and per unit the emitter moves: a trail only while it moves
    double maxTrailStep = 5;     // a longer move in one step is a jump and lays no trail
    double lifetime = 2;         // seconds, drawn in [lifetime * (1 - lifetimeSpread), lifetime]
    double lifetimeSpread = 0.3;
    double speed = 1;  // initial speed along the emitter's forward axis
    double speedSpread = 0.2;
    double coneAngle = 15;  // degrees around the forward axis
    // Emit around the world's up axis instead, however the emitter is turned (a splash or a
    // blast thrown up from the water whichever way its object was created).
    bool emitUpward = false;
    double startSize = 1;
    double endSize = 1;  // size at death, linearly interpolated
    Vec3 gravity{0};     // acceleration applied to every particle
    double drag = 0;
    Colour startColour{1, 1, 1, 1};
    Colour endColour{1, 1, 1, 0};
    bool additive = false;
    std::shared_ptr<const Texture> texture;  // none: a soft round dot
    double emitterRadius = 0;                // spawn within a sphere of this radius
    Vec3 emitterOffset{0};                   // around this point in the emitter's own frame
    // Particles that touch a collider die and tell the object they hit
    // (onParticleCollision with this emitter's object).
    bool collides = false;
    double lightenScale = 1;  // quality scale set by the renderer (fewer particles on
                              // software rendering); game code leaves it alone

    // Control.
    void play();
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    void emit(int count);
    bool isPlaying() const { return playing_; }
    // Any particle alive, or the emitter will still emit this cycle.
    bool isAlive() const {
        return !particles_.empty() || (playing_ && rate > 0 && maxParticles > 0);
    }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the particles by dt of game time (the world calls it each frame). With
    // `collide`, each particle's move is offered to it and the particle dies when it says so.
    void simulate(double dt,
                  const std::function<bool(const Vec3& from, const Vec3& to)>& collide = {});

  protected:
    void attached() override;
    void activationChanged(bool active) override;

  private:
    friend class World;
    void spawn(const Vec3& at);
    std::vector<Particle> particles_;
    bool playing_ = false;
    double cycleTime_ = 0;
    double emitDebt_ = 0;
    double distanceDebt_ = 0;
    bool hasLastPosition_ = false;  // a move is measured from the last step it was playing
    Vec3 lastPosition_{0};
};

class Light : public ClonableComponent<Light> {
  public:
    enum class Type { Directional, Point };
    Type type = Type::Directional;
    Colour colour{1, 1, 1, 1};
    double intensity = 1;
    double range = 10;  // point lights
};

class Camera : public ClonableComponent<Camera> {
  public:
    double fieldOfView = 60;  // vertical, degrees
    bool orthographic = false;
    double orthographicSize = 5;  // half the view height
    double nearClip = 0.1;
    double farClip = 5000;
    int depth = 0;  // the enabled camera with the highest depth draws last
    std::uint32_t layerMask = 0xffffffffu;
    bool clearSky = true;  // draw the sky behind, else clear to `background`
    Colour background{0, 0, 0, 1};

    struct Ray {
        Vec3 origin;
        Vec3 direction;
    };
    // Screen pixels, origin bottom-left, against the world's screen size.
    Ray screenPointToRay(const Vec2& screen) const;
    // A screen point at `depth` along the camera's view direction.
    Vec3 screenToWorldPoint(const Vec3& screenAndDepth) const;
    // x, y in pixels from bottom-left; z the distance along the view direction.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    double aspect() const;
    Mat4 viewMatrix() const;        // world to camera, left-handed (+z forward)
    Mat4 projectionMatrix() const;  // OpenGL clip space, with the z flip built in
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct Fog {
    bool enabled = false;
    FogMode mode = FogMode::ExponentialSquared;
    double density = 0.01;
    double start = 0, end = 300;
    Colour colour{0.5f, 0.5f, 0.5f, 1};
};

// The sky behind everything: a gradient with a sun disc. The weather moods set these.
struct Sky {
    std::string name = "default";
    Colour zenith{0.25f, 0.45f, 0.75f, 1};
    Colour horizon{0.7f, 0.8f, 0.9f, 1};
    Colour ground{0.2f, 0.25f, 0.3f, 1};
    Colour sunColour{1, 0.95f, 0.85f, 1};
    double sunSize = 1.5;   // degrees of the disc
    double cloudiness = 0;  // 0 clear .. 1 overcast
};

// The sea surface the renderer draws around the camera, to the horizon. The game sets
// these (the weather may change the colours); the surface is seen from above and, with the
// camera under it, from below.
struct WaterSettings {
    bool enabled = true;
    double height = 0;          // the sea surface, world y
    int layer = 0;              // drawn by cameras whose layer mask holds this layer
    double waveHeight = 1;      // scales every swell's amplitude (0: flat calm)
    double windDirection = 30;  // degrees, yaw the swells run towards
    double opacity = 0.82;      // looking straight down; grazing views are opaque
    // How deep the eye sees into the sea from above, metres: meshes wholly deeper than this
    // are not drawn while the camera is above the surface (the Baltic is murky).
    double clarity = 8;
    Colour deep{0.07f, 0.19f, 0.17f, 1};   // green body of the water
    Colour steel{0.42f, 0.47f, 0.5f, 1};   // the steel-grey sheen at grazing angles
    Colour below{0.13f, 0.388f, 0.4f, 1};  // the surface seen from under water
};

struct Environment {
    Fog fog;
    Sky sky;
    WaterSettings water;
    Colour ambient{0.35f, 0.38f, 0.42f, 1};
};

}  // namespace tf
