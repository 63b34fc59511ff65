#include "content/ships/ship_templates.hpp"

#include <array>
#include <string>
#include <vector>

#include "content/helm/helm_sounds.hpp"
#include "content/map/map_art.hpp"
#include "content/ships/ship_layouts.hpp"
#include "content/template_table.hpp"
#include "content/weapons/weapon_templates.hpp"
#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "map/map_symbol.hpp"
#include "ships/barkas_move.hpp"
#include "ships/move_suchogruz.hpp"
#include "ships/warships.hpp"

namespace tf::content {

namespace {

// The ship models are closed and wound outwards, so their back faces are culled.
Material solid() {
    return {};
}

void meshesOn(GameObject& o, const ShipMeshes& m) {
    if (!m.near) return;
    auto& r = o.add<MeshRenderer>(m.near, solid());
    if (m.mid) r.lods.push_back({kShipMidDistance, m.mid});
    if (m.far) r.lods.push_back({kShipFarDistance, m.far});
}

// Flames licking up from a burning deck: bright, short-lived, flickering.
void flames(GameObject& o, double scale) {
    auto& e = o.add<ParticleEmitter>();
    e.rate = 26;
    e.maxParticles = 40;
    e.lifetime = 0.9;
    e.lifetimeSpread = 0.5;
    e.speed = 1.8 * scale;
    e.speedSpread = 0.5;
    e.coneAngle = 18;
    e.emitUpward = true;
    e.startSize = 2.2 * scale;
    e.endSize = 0.6 * scale;
    e.emitterRadius = 0.9 * scale;
    e.additive = true;
    e.startColour = {1.0f, 0.72f, 0.25f, 1};
    e.endColour = {0.9f, 0.2f, 0.03f, 0};
}

// Smoke: dark and soft, rising and spreading downwind.
void smoke(GameObject& o, double scale, double rate, Colour start) {
    auto& e = o.add<ParticleEmitter>();
    e.rate = rate;
    e.maxParticles = 60;
    e.lifetime = 9;
    e.speed = 1.2 * scale;
    e.coneAngle = 12;
    e.emitUpward = true;
    e.startSize = 1.0 * scale;
    e.endSize = 6.0 * scale;
    e.gravity = {0.25, 0.12, 0.1};
    e.drag = 0.15;
    e.emitterRadius = 0.3 * scale;
    e.startColour = start;
    e.endColour = {0.3f, 0.3f, 0.32f, 0};
}

void engineSound(World& w, GameObject& root, const Vec3& at, const char* name) {
    GameObject& s = child(w, root, name, at);
    auto& src = s.add<AudioSource>();
    src.spatial = true;
    src.referenceDistance = 40;
    src.maxDistance = 3000;
}

// A fifth of a solid box's inertia: a hull's mass lies low and amidships (engines, boilers,
// cargo), and the turning and righting torques then swing her as a ship answers her helm, a
// degree or so a second, rather than a block of her size.
Vec3 hullInertia(const ShipLayout& l, double mass) {
    const Vec3 s = l.hullBoxSize;
    const double k = 0.2 * mass / 12;
    return {k * (s.y * s.y + s.z * s.z), k * (s.x * s.x + s.z * s.z), k * (s.x * s.x + s.y * s.y)};
}

// What every hull carries: body, colliders, sweep pivot, screws, fires with their smoke,
// funnel smoke, bearing line and map symbol.
ships::HullParts hullParts(World& w, GameObject& root, const ShipLayout& l, int fires) {
    meshesOn(root, l.hull);
    root.add<Collider>(Collider::box(l.hullBoxSize, l.hullBoxCentre));
    if (l.upperBoxSize.x > 0) {
        GameObject& upper = child(w, root, "upperCollider", {0, 0, 0});
        upper.add<Collider>(Collider::box(l.upperBoxSize, l.upperBoxCentre));
    }
    auto& rb = root.add<RigidBody>();
    rb.setUseGravity(false);
    rb.setInertiaOverride(hullInertia(l, ships::hullConstants(l.cls).massBoat));

    ships::HullParts p;
    // The sweep looks ahead from the stem, a little above the sea.
    p.rayObj = &child(w, root, "rayObj", {0, 0.4, l.bow.z - 0.5}, {0, 90, 0});
    for (std::size_t i = 0; i < l.propellers.size() && i < 2; ++i) {
        GameObject& v = child(w, root, "vint" + std::to_string(i + 1), l.propellers[i]);
        meshesOn(v, l.propeller);
        (i == 0 ? p.vint1 : p.vint2) = &v;
    }
    const double fireScale = l.length > 20 ? 1.0 : 0.4;
    for (int i = 0; i < fires && i < static_cast<int>(l.firePoints.size()); ++i) {
        const auto n = static_cast<std::size_t>(i);
        GameObject& f = child(w, root, "fire" + std::to_string(i + 1), l.firePoints[n]);
        flames(f, fireScale);
        GameObject& s = child(w, f, "fogFire" + std::to_string(i + 1), {0, 0.8 * fireScale, 0});
        smoke(s, fireScale, 6, {0.07f, 0.065f, 0.06f, 0.85f});
        p.fire[n] = &f;
        p.fogFire[n] = &s;
    }
    for (std::size_t i = 0; i < l.funnelTops.size() && i < 2; ++i) {
        GameObject& t = child(w, root, i == 0 ? "fogTube" : "fogTube2", l.funnelTops[i]);
        smoke(t, fireScale * 0.8, 4, {0.16f, 0.15f, 0.15f, 0.7f});
        p.fogTube[i] = &t;
    }
    GameObject& line = child(w, root, "lineSheep", {0, 0, 0});
    auto& lr = line.add<LineRenderer>();
    lr.colour = {0.55f, 0.1f, 0.1f, 0.8f};
    lr.width = 1.2;
    lr.layer = kMapLayer;
    lr.setEnabled(false);
    p.lineSheep = &line;

    MapSymbolStyle icon;
    icon.sprite = map_art::shipIcon();
    icon.size = {l.beam * 1.6 + 2, l.length * 0.25 + 4};
    addMapSymbol(w, root, icon);
    return p;
}

// ---- Cargo ships ---------------------------------------------------------------------------

GameObject& buildCargo(World& w, const ShipLayout& l) {
    GameObject& root = w.create(l.name);
    root.setTag("Enemy");
    const ships::HullParts parts = hullParts(w, root, l, 4);
    auto& s = root.add<MoveSuchogruz>();
    s.hull.parts = parts;
    return root;
}

GameObject& buildSuh1(World& w) {
    return buildCargo(w, shipLayout("suh1Pr"));
}
GameObject& buildSuh2(World& w) {
    return buildCargo(w, shipLayout("suh2Pr"));
}

// ---- Warships ------------------------------------------------------------------------------

void warshipParts(World& w, GameObject& root, const ShipLayout& l, ships::Warship& ship,
                  std::string_view tag) {
    ship.hull.parts = hullParts(w, root, l, 3);
    // The warships call their funnel smokes fogTube1 and fogTube2.
    if (GameObject* t = ship.hull.parts.fogTube[0].get()) t->setName("fogTube1");
    engineSound(w, root, {0, l.deckY, 0}, "soundPoint");
    ship.hull.parts.soundPoint = root.child("soundPoint");

    ships::WarshipParts& p = ship.parts;
    const bool otherClass = tag != "Enemy";
    for (std::size_t i = 0; i < l.guns.size() && i < 2; ++i) {
        const ShipGunPlace& g = l.guns[i];
        const std::string n = std::to_string(i + 1);
        GameObject& turret = child(w, root, "gun" + n, g.mount, {0, g.restYaw, 0});
        meshesOn(turret, g.turretMeshes);
        // A ship of the other class lays its barrels from other rest angles (182.5 and 93.2
        // degrees rather than 3): its barrels are modelled turned back by the difference, and
        // until the first shot lays them they rest at that angle, so they lie level.
        const double offset =
            otherClass ? ship.constants().minAngleGun[i] - ship.constants().minAngle : 0;
        GameObject& barrel = child(w, turret, "stvol" + n, g.barrel, {offset, 0, 0});
        GameObject* laid = &barrel;
        if (otherClass) laid = &child(w, barrel, "laying", {0, 0, 0}, {-offset, 0, 0});
        meshesOn(*laid, g.barrelMeshes);
        // The shell leaves along the muzzle's +x, the way the barrel points.
        GameObject& muzzle = child(w, *laid, "point" + n, g.muzzle, g.muzzleEuler);
        p.gun[i] = &turret;
        p.stvol[i] = &barrel;
        p.point[i] = &muzzle;
        p.objRayGun[i] = &child(w, turret, "objRayGun" + n, {0, 0, 0});
        GameObject& push = child(w, turret, "push" + n, {0, 0, 0});
        auto& src = push.add<AudioSource>();
        src.spatial = true;
        src.referenceDistance = 60;
        src.maxDistance = 4000;
        p.push[i] = &push;
        p.pushSound[i] = helmSound("warshipGun");
    }
    p.hod =
        helmSound(l.cls == ships::ShipClass::Dreadnought ? "dreadnoughtEngine" : "destroyerEngine");
    p.fireGun = shipTemplate("shipGunFlash");
    p.bullet = weaponTemplate("bullet");
    p.prefBomb = weaponTemplate("prefBomb");
    p.prefTorp = weaponTemplate("prefTorp");
    for (std::size_t i = 0; i < l.chargeRacks.size() && i < 2; ++i)
        p.pointBomb[i] = &child(w, root, "pointBomb" + std::to_string(i + 1), l.chargeRacks[i],
                                {0, i == 0 ? 90.0 : -90.0, 0});

    // The wake: foam laid astern by the way she makes, spreading and fading on the sea.
    GameObject& sled = child(w, root, "sledWater", {0, 0, 0});
    GameObject& foam = child(w, sled, "foam", {0, 0, 0});
    auto& e = foam.add<ParticleEmitter>();
    e.rate = 0;
    e.ratePerDistance = 8;
    e.maxParticles = 400;
    e.lifetime = 40;
    e.speed = 0.15;
    e.coneAngle = 80;
    e.emitUpward = true;
    e.startSize = l.beam * 0.5;
    e.endSize = l.beam * 1.8;
    e.drag = 0.6;
    e.emitterRadius = l.beam * 0.3;
    e.emitterOffset = {0, 0.05, l.stern.z};
    e.startColour = {0.95f, 0.97f, 1.0f, 0.75f};
    e.endColour = {0.9f, 0.95f, 1.0f, 0};
    p.sledWater = &sled;

    if (l.torpedoMount) {
        GameObject& table = child(w, root, "torpTable", *l.torpedoMount);
        meshesOn(table, l.torpedoMountMeshes);
        p.torpTable = &table;
        const std::array<const char*, 3> names{"pointOne", "pointTwo", "pointThree"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Vec3 at = i < l.launchPoints.size()
                                ? l.launchPoints[i]
                                : Vec3((static_cast<double>(i) - 1) * 0.35, 0.2, 1.5);
            GameObject& pt = child(w, table, names[i], at);
            (i == 0 ? p.pointOne : i == 1 ? p.pointTwo : p.pointThree) = &pt;
        }
        p.rayTorpObj = &child(w, table, "rayTorpObj", {0, 0, 0});
    }
}

GameObject& buildDestroyer(World& w, const ShipLayout& l, const char* tag) {
    GameObject& root = w.create(l.name);
    root.setTag(tag);
    auto& s = root.add<MoveEsminets>();
    warshipParts(w, root, l, s.ship, tag);
    return root;
}

GameObject& buildEsm1(World& w) {
    return buildDestroyer(w, shipLayout("esm1"), "Enemy");
}
GameObject& buildEsm2(World& w) {
    return buildDestroyer(w, shipLayout("esm2"), "Enemy2");
}

GameObject& buildDreadnought(World& w) {
    const ShipLayout& l = shipLayout("drdPref");
    GameObject& root = w.create(l.name);
    root.setTag("Enemy");
    auto& s = root.add<MoveDrednout>();
    warshipParts(w, root, l, s.ship, "Enemy");
    return root;
}

// A warship's gun going off: a bright tongue of flame along the barrel and a cloud of brown
// cordite smoke that hangs about the muzzle (the shell leaves along the muzzle's +x).
GameObject& buildGunFlash(World& w) {
    GameObject& root = w.create("shipGunFlash");
    GameObject& mouth = child(w, root, "Flash", {0, 0, 0}, {0, 90, 0});
    auto& f = mouth.add<ParticleEmitter>();
    f.loop = false;
    f.duration = 0.1;
    f.rate = 200;
    f.maxParticles = 20;
    f.lifetime = 0.3;
    f.speed = 9;
    f.coneAngle = 12;
    f.startSize = 2.2;
    f.endSize = 3.5;
    f.additive = true;
    f.startColour = {1, 0.88f, 0.5f, 1};
    f.endColour = {1, 0.35f, 0.08f, 0};
    auto& k = child(w, root, "Smoke", {0, 0, 0}, {0, 90, 0}).add<ParticleEmitter>();
    k.loop = false;
    k.duration = 0.25;
    k.rate = 120;
    k.maxParticles = 30;
    k.lifetime = 3.5;
    k.speed = 4;
    k.coneAngle = 22;
    k.startSize = 1.5;
    k.endSize = 7;
    k.drag = 1.2;
    k.gravity = {0, 0.2, 0};
    k.startColour = {0.55f, 0.5f, 0.44f, 0.75f};
    k.endColour = {0.7f, 0.68f, 0.64f, 0};
    return root;
}

// ---- The harbour launch --------------------------------------------------------------------

GameObject& buildLaunch(World& w) {
    const ShipLayout& l = shipLayout("barkas");
    GameObject& root = w.create(l.name);
    // A tag nothing else reacts to: the boat takes no harm from a bump, and the headquarters'
    // sweep of the convoys leaves the harbour's launches be.
    root.setTag("Barkas");
    meshesOn(root, l.hull);
    root.add<Collider>(Collider::box(l.hullBoxSize, l.hullBoxCentre));
    auto& rb = root.add<RigidBody>();
    rb.setUseGravity(false);
    auto& b = root.add<BarkasMove>();
    b.RayCastObj = &child(w, root, "RayCastObj", {0, 0.3, l.bow.z - 0.2}, {0, 90, 0});
    if (!l.propellers.empty()) {
        GameObject& v = child(w, root, "vint", l.propellers[0]);
        meshesOn(v, l.propeller);
        b.vint = &v;
    }
    GameObject& f = child(w, root, "fire", {0, 0, 0});
    flames(f, 0.35);
    smoke(child(w, f, "fogFire", {0, 0.4, 0}), 0.35, 5, {0.07f, 0.065f, 0.06f, 0.85f});
    b.fire = &f;
    if (!l.funnelTops.empty()) {
        GameObject& t = child(w, root, "fogTube", l.funnelTops[0]);
        smoke(t, 0.3, 3, {0.2f, 0.19f, 0.18f, 0.6f});
        b.fogTube = &t;
    }
    auto& motor = root.add<AudioSource>();
    motor.setClip(helmSound("launchMotor"));
    motor.setLoop(true);
    motor.setVolume(0.6f);
    motor.spatial = true;
    motor.referenceDistance = 12;
    motor.maxDistance = 600;
    motor.playOnAwake = true;
    MapSymbolStyle icon;
    icon.sprite = map_art::shipIcon();
    icon.size = {2.5, 4};
    addMapSymbol(w, root, icon);
    return root;
}

constexpr std::array<TemplateEntry, 7> kTemplates{{
    {"suh1Pr", buildSuh1},
    {"suh2Pr", buildSuh2},
    {"esm1", buildEsm1},
    {"esm2", buildEsm2},
    {"drdPref", buildDreadnought},
    {"barkas", buildLaunch},
    {"shipGunFlash", buildGunFlash},
}};

constexpr auto kNames = templateNames(kTemplates);

}  // namespace

Template shipTemplate(std::string_view name) {
    return templateFrom(kTemplates, name);
}

std::span<const std::string_view> shipTemplateNames() {
    return kNames;
}

void buildHarbourLaunches(World& world) {
    const Template t = shipTemplate("barkas");
    // Each starts on a point of its own, drawn as a launch draws its own: two on the same
    // point would start inside one another.
    std::vector<int> points{1, 2, 3, 4, 5};
    for (int i = 0; i < kHarbourLaunches && !points.empty(); ++i) {
        GameObject* o = world.instantiate(t);
        if (!o) continue;
        o->setName("barkas" + std::to_string(i + 1));
        const auto k =
            static_cast<std::size_t>(world.random().range(0, static_cast<int>(points.size())));
        if (auto* b = o->get<BarkasMove>()) b->startPoint = points[k];
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

}  // namespace tf::content
