#include "content/boats/boat_templates.hpp"

#include <algorithm>

#include "content/boats/boat_models.hpp"
#include "content/helm/helm_sounds.hpp"
#include "content/template_table.hpp"
#include "player/diesel_sound.hpp"
#include "player/guns.hpp"
#include "player/submarine_hull.hpp"

namespace tf::content {

namespace {

Material hullMaterial() {
    Material m;
    m.doubleSided = true;
    return m;
}

void meshOn(GameObject& o, const std::shared_ptr<const Mesh>& mesh) {
    o.add<MeshRenderer>(mesh, hullMaterial());
}

ParticleEmitter& exhaustSmoke(World& w, GameObject& root, const BoatShape& s) {
    // The exhaust leaves through the casing aft of the tower and rises.
    GameObject& fog = child(w, root, "fogTube", {0, s.deckY + 0.1, s.length * 0.22}, {-90, 0, 0});
    auto& e = fog.add<ParticleEmitter>();
    e.rate = 6;
    e.lifetime = 4;
    e.speed = 0.7;
    e.coneAngle = 12;
    e.startSize = 0.25 * s.radius;
    e.endSize = 1.6 * s.radius;
    e.gravity = {0, 0.05, 0};
    e.drag = 0.3;
    e.startColour = {0.22f, 0.22f, 0.22f, 0.55f};
    e.endColour = {0.45f, 0.45f, 0.47f, 0};
    return e;
}

void wake(World& w, GameObject& root, const BoatShape& s) {
    // The hull keeps the wake object on the surface under the boat's centre, so it moves only
    // as she makes way. The foam is laid by that way made, none at rest (foam heaped at her
    // centre once stood out of the casing aft of the tower as a white glow), and thrown up
    // at the stern by the screws; it trails astern (+z).
    GameObject& sled = child(w, root, "sledWater", {0, 0, s.length * 0.45});
    auto& e = sled.add<ParticleEmitter>();
    e.rate = 0;
    e.ratePerDistance = 12;
    e.emitterOffset = {0, 0, s.length * 0.5};
    e.lifetime = 6;
    e.speed = 0.15;
    e.coneAngle = 35;
    e.startSize = 0.4 * s.radius;
    e.endSize = 2.5 * s.radius;
    e.startColour = {0.92f, 0.96f, 1.0f, 0.6f};
    e.endColour = {1, 1, 1, 0};
    e.emitterRadius = s.radius * 0.5;
}

void bubbles(World& w, GameObject& root, const BoatShape& s) {
    GameObject& p = child(w, root, "Puzyrki", {0, s.radius, 0}, {-90, 0, 0});
    auto& e = p.add<ParticleEmitter>();
    e.rate = 8;
    e.lifetime = 3;
    e.speed = 0.6;
    e.coneAngle = 25;
    e.startSize = 0.05;
    e.endSize = 0.12;
    e.emitterRadius = s.length * 0.3;
    e.startColour = {0.85f, 0.95f, 1.0f, 0.8f};
    e.endColour = {0.85f, 0.95f, 1.0f, 0};
    p.setActive(false);
}

// The guns' trained parts carry their barrels along their own +z: the deck gun's traversing
// part is turned to face the bow, its barrel rests 0.358 above the elevating part's trunnion
// and 0.248 ahead (where the recoil returns it), and its muzzle point sends shells along its
// own +x, which lies along the barrel. The machine gun's mount faces the bow, so that its
// trained part at rest (the training sets its whole local rotation) points ahead.
void deckGun(World& w, GameObject& root, const BoatShape& s, const BoatMeshes& m) {
    GameObject& pref =
        child(w, root, "PrefGun", {0, s.deckY, s.towerZ - s.towerLength * 0.5 - 1.2});
    meshOn(pref, m.gunMount);
    GameObject& horizont = child(w, pref, "Horizont", {0, 0.35, 0}, {0, 180, 0});
    constexpr double kBore = Guns::kBarrelHeight;
    GameObject& vertikal = child(w, horizont, "Vertikal", {0, 0.15 - kBore, 0});
    meshOn(vertikal, m.gunCradle);
    GameObject& stvol = child(w, vertikal, "Stvol", {0, kBore, Guns::kBarrelBack});
    meshOn(stvol, m.gunBarrel);
    child(w, vertikal, "StartPoint", {0, kBore, Guns::kBarrelBack + 1.1}, {0, -90, 0});
    // The gun layer's eye, behind the breech and beside it, looking along the barrel.
    child(w, vertikal, "GunPoint", {-0.35, kBore + 0.6, -0.9});
}

void machineGun(World& w, GameObject& root, const BoatShape& s, const BoatMeshes& m) {
    // On the tower's starboard side, so the periscope standard is not in the gunner's way.
    GameObject& pref =
        child(w, root, "PrefMashGun",
              {s.towerWidth * 0.3, s.towerTop, s.towerZ + s.towerLength * 0.3}, {0, 180, 0});
    meshOn(pref, m.machineGunStand);
    GameObject& cyl = child(w, pref, "Cylinder", {0, 0.45, 0});
    meshOn(cyl, m.machineGun);
    GameObject& muzzle = child(w, cyl, "Cylinder001", {0, 0, 0.47});
    GameObject& flash = child(w, muzzle, "MashGunBoat", {0, 0, 0.05});
    auto& sprite = flash.add<SpriteRenderer>();
    sprite.colour = {1, 0.8f, 0.35f, 0.9f};
    sprite.size = {0.14, 0.14};
    sprite.additive = true;
    child(w, cyl, "MashGunCam", {0, 0.1, -0.35});
}

void sounds(World& w, GameObject& root, const BoatClass& c) {
    auto& motor = root.add<AudioSource>();
    motor.setClip(helmSound("electricMotor"));
    motor.setLoop(true);
    motor.setVolume(0);
    motor.spatial = true;

    GameObject& diesel = w.create("Diesel", &root);
    auto& d = diesel.add<AudioSource>();
    d.setClip(helmSound(c.diesel.clip));
    d.setLoop(true);
    d.setVolume(0);
    d.spatial = true;
    switch (c.number) {
        case 1:
            diesel.add<DiezelMinnow>();
            break;
        case 2:
            diesel.add<DizelDelphin>();
            break;
        case 3:
            diesel.add<DiezelOsetr>();
            break;
        default:
            diesel.add<DiezelKrab>();
            break;
    }
}

SubmarineHull& hullScript(GameObject& root, int number) {
    switch (number) {
        case 1:
            return root.add<MinnowMove>();
        case 2:
            return root.add<DelphineMove>();
        case 3:
            return root.add<OsetrMove>();
        default:
            return root.add<KrabMove>();
    }
}

GameObject& buildBoat(World& w, int number) {
    const BoatClass& c = boatClass(number);
    const BoatShape& s = boatShape(number);
    const BoatMeshes& m = boatMeshes(number);
    GameObject& root = w.create(std::string(c.hullScript));
    root.setTag("Player");

    auto& hullDraw = root.add<MeshRenderer>(m.hull, hullMaterial());
    hullDraw.lods.push_back({120, m.hullFar});

    // Contacts: the pressure hull as a capsule, the tower as a box.
    root.add<Collider>(Collider::capsule(s.radius, s.length, 2));
    GameObject& towerCollider = child(w, root, "TowerCollider", {0, 0, 0});
    towerCollider.add<Collider>(Collider::box({s.towerWidth, s.towerTop - s.radius, s.towerLength},
                                              {0, (s.towerTop + s.radius) / 2, s.towerZ}));

    auto& rb = root.add<RigidBody>();
    rb.setUseGravity(false);
    // Pitch takes the same inertia as the turn, roll a quarter of it: a long narrow hull.
    const double iy = c.model.turningInertia;
    rb.setInertiaOverride(Vec3(iy, iy, iy / 4));

    // Torpedo tubes in the bow, side by side, pointing ahead.
    child(w, root, "pointTorp1", {-s.radius * 0.3, -s.radius * 0.2, -s.length / 2 - 0.3});
    child(w, root, "pointTorp2", {s.radius * 0.3, -s.radius * 0.2, -s.length / 2 - 0.3});

    // The conning tower's bridge: where the officer of the watch stands.
    child(w, root, "Rubka", {0, s.towerTop + 0.6, s.towerZ - s.towerLength * 0.2});
    GameObject& per = child(w, root, "Per", {0, 0, s.towerZ + s.towerLength * 0.1});
    GameObject& periscope = child(w, per, "Periscope", {0, s.periscopeTop, 0});
    meshOn(periscope, m.periscope);

    // Screws and rudder at the stern.
    const double sternZ = s.length / 2 - 0.05;
    constexpr double kRudderAftOfScrews = 0.1;
    GameObject& vint1 =
        child(w, root, "vint1", {s.propellers > 1 ? -s.radius * 0.45 : 0, -s.radius * 0.1, sternZ});
    meshOn(vint1, m.propeller);
    GameObject* vint2 = nullptr;
    if (s.propellers > 1) {
        vint2 = &child(w, root, "vint2", {s.radius * 0.45, -s.radius * 0.1, sternZ});
        meshOn(*vint2, m.propeller);
    }
    // The rudder's stock stands just aft of the screws' hubs (which end 0.08 aft of them), on
    // the tip of the hull, so the blade is hung from the boat and not left floating astern.
    GameObject& helm = child(w, root, "helm", {0, 0, sternZ + kRudderAftOfScrews}, {0, -90, 0});
    meshOn(helm, m.rudder);

    ParticleEmitter& smoke = exhaustSmoke(w, root, s);
    (void)smoke;
    wake(w, root, s);
    bubbles(w, root, s);

    GameObject& rub = child(w, root, "rub", {0, 0, 0});
    rub.add<AudioSource>().spatial = true;

    if (s.mines) child(w, root, "PointMine", {0, -s.radius * 0.6, s.length / 2 + 1.0});
    if (s.deckGun) deckGun(w, root, s, m);
    if (s.machineGun) machineGun(w, root, s, m);

    sounds(w, root, c);
    SubmarineHull& hull = hullScript(root, number);
    hull.helm = &helm;
    hull.vint1 = &vint1;
    hull.vint2 = vint2;
    hull.fogTube = root.find("fogTube");
    hull.sledWater = root.find("sledWater");
    hull.rub = &rub;
    hull.hitMashAir = helmSound("machineGunHit");
    hull.hitShell = helmSound("shellHitHull");
    hull.hitHeavy = helmSound("hullHit");
    return root;
}

}  // namespace

Template boatTemplate(int number) {
    number = clampBoatNumber(number);
    Template t;
    t.name = std::string(boatClass(number).hullScript);
    t.build = [number](World& w) -> GameObject& { return buildBoat(w, number); };
    return t;
}

}  // namespace tf::content
