#include "content/air/air_templates.hpp"

#include <array>

#include "air/air_move.hpp"
#include "air/shar_move.hpp"
#include "content/air/air_models.hpp"
#include "content/helm/helm_sounds.hpp"
#include "content/map/map_art.hpp"
#include "content/template_table.hpp"
#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "map/map_symbol.hpp"

namespace tf::content {

namespace air_template_parts {

Material solid() {
    Material m;
    m.doubleSided = true;
    return m;
}

// The machine gun over the engine: a stream of tracer particles along the nose, which the
// boat's hull feels as bullets. It is part of the aircraft and carries its tag.
void machineGun(World& w, GameObject& root, const AircraftShape& s) {
    // Sighted two degrees above the fuselage's line, as the pilot dives two degrees below his
    // line of sight: in the dive the stream meets what he aims at.
    GameObject& gun =
        child(w, root, "pulemet",
              Vec3(s.bodyWidth * 0.3, s.bodyHeight * 0.62, s.noseZ - 0.35) * s.scale, {-2, 0, 0});
    gun.setTag("Air");
    auto& e = gun.add<ParticleEmitter>();
    // The bursts' tracers: seven a second in a cone of two degrees. A dive at a surfaced boat
    // puts a few of them into her, a tenth of a middling boat's hull a pass.
    e.rate = 7;
    e.maxParticles = 40;
    e.lifetime = 2.4;
    e.lifetimeSpread = 0;
    e.speed = 150;
    e.speedSpread = 0.03;
    e.coneAngle = 2;
    e.startSize = 0.45;
    e.endSize = 0.3;
    e.additive = true;
    e.startColour = {1.0f, 0.86f, 0.42f, 1};
    e.endColour = {1.0f, 0.55f, 0.2f, 0.7f};
    e.collides = true;
    GameObject& flash = child(w, gun, "flash", {0, 0, 0.1});
    auto& f = flash.add<ParticleEmitter>();
    f.rate = 30;
    f.maxParticles = 6;
    f.lifetime = 0.06;
    f.speed = 2;
    f.coneAngle = 30;
    f.startSize = 0.35;
    f.endSize = 0.15;
    f.additive = true;
    f.startColour = {1, 0.9f, 0.5f, 1};
    f.endColour = {1, 0.5f, 0.1f, 0};
    auto& rattle = gun.add<AudioSource>();
    rattle.setClip(helmSound("machineGun"));
    rattle.setLoop(true);
    rattle.playOnAwake = true;
    rattle.spatial = true;
    rattle.referenceDistance = 25;
    rattle.maxDistance = 1500;
    rattle.setVolume(0.8f);
    gun.setActive(false);
}

void exhaust(World& w, GameObject& root, const AircraftShape& s) {
    GameObject& tube =
        child(w, root, "fogOnTube",
              Vec3(s.bodyWidth * 0.55, s.bodyHeight * 0.3, s.noseZ - 0.35) * s.scale);
    auto& e = tube.add<ParticleEmitter>();
    e.rate = 14;
    e.maxParticles = 40;
    e.lifetime = 1.4;
    e.speed = 0.4;
    e.coneAngle = 40;
    e.startSize = 0.12;
    e.endSize = 0.6;
    e.drag = 1;
    e.startColour = {0.55f, 0.55f, 0.56f, 0.45f};
    e.endColour = {0.7f, 0.7f, 0.72f, 0};
}

// Smoke from a hit engine: the script lets more particles live the worse the damage.
void damageSmoke(World& w, GameObject& root, const AircraftShape& s) {
    GameObject& fog = child(w, root, "fog", Vec3(0, s.bodyHeight * 0.2, s.noseZ - 0.5) * s.scale);
    auto& e = fog.add<ParticleEmitter>();
    e.rate = 90;
    e.maxParticles = 0;
    e.lifetime = 5;
    e.lifetimeSpread = 0.4;
    e.speed = 0.6;
    e.coneAngle = 60;
    e.startSize = 0.35;
    e.endSize = 2.8;
    e.drag = 0.6;
    e.gravity = {0, 0.2, 0};
    e.emitterRadius = 0.15;
    e.startColour = {0.1f, 0.09f, 0.08f, 0.85f};
    e.endColour = {0.32f, 0.32f, 0.33f, 0};
}

GameObject& aircraft(World& w, const char* name, const AircraftShape& s, const AircraftMeshes& m) {
    GameObject& root = w.create(name);
    root.setTag("Air");
    auto& mesh = root.add<MeshRenderer>(m.airframe, solid());
    mesh.lods.push_back({260 * s.scale, m.airframeFar});
    // The body and the wings; the tail's slab.
    root.add<Collider>(Collider::box(Vec3(s.bodyWidth, s.bodyHeight, s.length) * s.scale,
                                     Vec3(0, 0, s.noseZ - s.length / 2) * s.scale));
    child(w, root, "wingCollider", Vec3(0, s.gap * 0.2, s.noseZ - s.length * 0.3) * s.scale)
        .add<Collider>(Collider::box(Vec3(s.span, s.gap + 0.1, s.chord + 0.1) * s.scale));
    auto& rb = root.add<RigidBody>();
    rb.setMass(200);
    rb.setUseGravity(false);
    // Quick to pitch and roll, slower to yaw, as a biplane on its controls is.
    rb.setInertiaOverride(Vec3(120, 220, 40));
    auto& sound = root.add<AudioSource>();
    sound.setClip(helmSound("aircraftEngine"));
    sound.setLoop(true);
    sound.spatial = true;
    sound.referenceDistance = 40;
    sound.maxDistance = 3000;
    GameObject& prop = child(w, root, "vint", Vec3(0, 0, s.noseZ * s.scale));
    prop.add<MeshRenderer>(m.propeller, solid());
    machineGun(w, root, s);
    exhaust(w, root, s);
    damageSmoke(w, root, s);
    // The feelers at the wing tips, looking ahead.
    child(w, root, "RayCastObj", Vec3(-s.span * 0.45, 0, s.noseZ) * s.scale);
    child(w, root, "RayCastObj2", Vec3(s.span * 0.45, 0, s.noseZ) * s.scale);
    MapSymbolStyle style;
    style.sprite = map_art::aircraftIcon();
    style.size = {7, 7};
    style.headingOffset = 0;
    MapSymbol& symbol = addMapSymbol(w, root, style);
    auto& air = root.add<AirMove>();
    air.vint = &prop;
    air.pulemet = root.find("pulemet");
    air.vspleskBig = airTemplate("vspleskBig");
    air.RayCastObj = root.find("RayCastObj");
    air.RayCastObj2 = root.find("RayCastObj2");
    air.fogOnTube = root.find("fogOnTube");
    air.fog = root.find("fog");
    air.prefEmptySoundObject = airTemplate("prefAirCrash");
    air.imageAir = symbol.icon;
    return root;
}

GameObject& buildReconnaissance(World& w) {
    return aircraft(w, "PrefAir", reconnaissanceShape(), reconnaissanceMeshes());
}

GameObject& buildScout(World& w) {
    return aircraft(w, "Prefkestrel", scoutShape(), scoutMeshes());
}

GameObject& buildBalloon(World& w) {
    GameObject& root = w.create("PrefShar");
    root.add<MeshRenderer>(balloonMesh(), solid());
    root.add<Collider>(Collider::sphere(kBalloonRadius));
    child(w, root, "basket", {0, -kBasketDrop + 0.35, 0})
        .add<Collider>(Collider::box({0.8, 0.7, 0.8}));
    auto& rb = root.add<RigidBody>();
    rb.setMass(200);
    rb.setUseGravity(false);
    rb.setInertiaOverride(Vec3(600, 400, 600));
    root.add<SharMove>();
    return root;
}

ParticleEmitter& burst(GameObject& o, int count, double seconds) {
    auto& e = o.add<ParticleEmitter>();
    e.loop = false;
    e.duration = seconds;
    e.rate = count / seconds;
    e.maxParticles = count;
    e.emitUpward = true;
    return e;
}

// A column of white water thrown up and falling back, and its roar.
GameObject& buildBigSplash(World& w) {
    GameObject& root = w.create("vspleskBig");
    auto& e = burst(root, 160, 0.3);
    e.lifetime = 2.8;
    e.speed = 8;
    e.speedSpread = 0.45;
    e.coneAngle = 16;
    e.startSize = 0.5;
    e.endSize = 2.2;
    e.gravity = {0, -6, 0};
    e.emitterRadius = 0.9;
    e.startColour = {0.96f, 0.98f, 1.0f, 0.95f};
    e.endColour = {0.9f, 0.95f, 1.0f, 0};
    GameObject& ring = child(w, root, "spray", {0, 0, 0});
    auto& r = burst(ring, 60, 0.2);
    r.lifetime = 1.6;
    r.speed = 3;
    r.coneAngle = 80;
    r.startSize = 0.6;
    r.endSize = 2.5;
    r.gravity = {0, -3, 0};
    r.startColour = {0.95f, 0.97f, 1.0f, 0.8f};
    r.endColour = {0.9f, 0.95f, 1.0f, 0};
    auto& s = root.add<AudioSource>();
    s.setClip(helmSound("shellSplash"));
    s.spatial = true;
    s.referenceDistance = 40;
    s.playOnAwake = true;
    return root;
}

// Petrol burning where it struck, black smoke, the crash heard far off.
GameObject& buildCrash(World& w) {
    GameObject& root = w.create("prefAirCrash");
    auto& f = burst(root, 50, 0.3);
    f.lifetime = 1.2;
    f.speed = 2.5;
    f.coneAngle = 70;
    f.startSize = 0.8;
    f.endSize = 2.6;
    f.drag = 1.5;
    f.additive = true;
    f.startColour = {1.0f, 0.8f, 0.35f, 1};
    f.endColour = {0.9f, 0.25f, 0.05f, 0};
    GameObject& smoke = child(w, root, "Smoke", {0, 0.5, 0});
    auto& k = burst(smoke, 60, 2.5);
    k.lifetime = 4;
    k.speed = 1;
    k.coneAngle = 30;
    k.startSize = 0.8;
    k.endSize = 4;
    k.gravity = {0, 0.3, 0};
    k.drag = 0.4;
    k.startColour = {0.1f, 0.09f, 0.08f, 0.85f};
    k.endColour = {0.35f, 0.35f, 0.36f, 0};
    auto& s = root.add<AudioSource>();
    s.setClip(helmSound("torpedoExplosion"));
    s.spatial = true;
    s.referenceDistance = 50;
    s.maxDistance = 4000;
    s.playOnAwake = true;
    return root;
}

constexpr std::array<TemplateEntry, 5> kTemplates{{
    {"PrefAir", buildReconnaissance},
    {"Prefkestrel", buildScout},
    {"PrefShar", buildBalloon},
    {"vspleskBig", buildBigSplash},
    {"prefAirCrash", buildCrash},
}};

constexpr auto kNames = templateNames(kTemplates);

// Over the Gulf of Finland: north of Reval, the middle of the gulf, east of Hogland; and two off
// the home harbour, west-south-west and north-west of the berth.
constexpr std::array<Vec3, 5> kBalloons{{
    {14100, 42, 300},
    {17070, 48, 860},
    {19630, 38, 1250},
    {22380, 45, 1450},
    {22700, 40, 2450},
}};

}  // namespace air_template_parts

Template airTemplate(std::string_view name) {
    return templateFrom(air_template_parts::kTemplates, name);
}

std::span<const std::string_view> airTemplateNames() {
    return air_template_parts::kNames;
}

std::span<const Vec3> balloonPlaces() {
    return air_template_parts::kBalloons;
}

void placeBalloons(World& world) {
    const Template balloon = airTemplate("PrefShar");
    int n = 0;
    for (const Vec3& p : air_template_parts::kBalloons) {
        // Each drifts its own way from the start.
        GameObject* b = world.instantiate(balloon, p, quatFromEuler({0, 70.0 * n, 0}));
        if (b) b->setName("balloon" + std::to_string(++n));
    }
}

}  // namespace tf::content
