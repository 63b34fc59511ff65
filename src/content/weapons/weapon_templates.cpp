/*
 * Assembles weapons and their effects as game objects with components and tuned values, and offers
 * them by name. Each build function creates a root object in the world it is given, adds its parts
 * and returns the root; kTemplates pairs the functions with names. A weapon refers to the effects
 * it leaves through weaponTemplate() with such a name, so the order of the functions does not
 * matter. Small helpers hold what several builders share, such as torpedo bodies, particle bursts
 * and explosions. The machine gun's sound stands outside the table and is created directly in a
 * world.
 */
#include "content/weapons/weapon_templates.hpp"

#include <array>

#include "content/helm/helm_sounds.hpp"
#include "content/map/map_art.hpp"
#include "content/template_table.hpp"
#include "content/weapons/weapon_models.hpp"
#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "fx/sound_mash.hpp"
#include "map/map_symbol.hpp"
#include "weapons/mine.hpp"
#include "weapons/poplavok.hpp"
#include "weapons/projectiles.hpp"
#include "weapons/torpedo_hit.hpp"
#include "weapons/torpedoes.hpp"

namespace tf::content {

namespace {

// Both faces are drawn because some models contain single quads, such as the torpedo's screw
// blades.
Material solid() {
    Material m;
    m.doubleSided = true;
    return m;
}

// Unlit, so the scene's lights neither dim nor tint the tracer; its colour comes from the
// emission.
Material glowing(Colour emission) {
    Material m;
    m.lit = false;
    m.emission = emission;
    return m;
}

// A burst of particles thrown up from the object, whichever way it was created.
ParticleEmitter& burst(GameObject& o, int count, double seconds) {
    // The rate is worked out so that the whole count leaves within the duration: 40 particles in
    // 0.25 s is 160 per second. The duration must be above zero, since it divides the count.
    // Callers set the look of the particles on the returned emitter.
    auto& e = o.add<ParticleEmitter>();
    e.loop = false;
    e.duration = seconds;
    e.rate = count / seconds;
    e.maxParticles = count;
    e.emitUpward = true;
    return e;
}

// ---- Wakes --------------------------------------------------------------------------------

// Bubbles streaming from the screws, laid by the way made, rising and spreading on the sea.
void torpedoWake(World& w, GameObject& root, const char* name) {
    // Placed 0.66 behind the middle, just aft of the second screw at 0.654.
    GameObject& sled = child(w, root, name, {0, 0, kTorpedoLength * 0.55});
    auto& e = sled.add<ParticleEmitter>();
    // With no rate over time, a torpedo lying still leaves no bubbles. At 10 per unit of way and a
    // life of 9 s, the cap of 500 is reached at about 5.6 units per second; a faster torpedo needs
    // a higher cap for an unbroken wake.
    e.rate = 0;
    e.ratePerDistance = 10;
    e.maxParticles = 500;
    e.lifetime = 9;
    e.speed = 0.04;
    e.coneAngle = 70;
    e.startSize = 0.18;
    e.endSize = 1.1;
    e.drag = 0.8;
    e.emitterRadius = 0.05;
    e.startColour = {0.92f, 0.97f, 1.0f, 0.8f};
    e.endColour = {1, 1, 1, 0};
}

// ---- Torpedoes ----------------------------------------------------------------------------

RigidBody& torpedoBody(GameObject& root, double mass, double drag) {
    // The last argument is the capsule's axis: 2 is z, along which the torpedo model lies. The
    // depth charge below uses 1, for y.
    root.add<Collider>(Collider::capsule(kTorpedoRadius, kTorpedoLength, 2));
    auto& rb = root.add<RigidBody>();
    rb.setMass(mass);
    rb.setDrag(drag);
    rb.setAngularDrag(3);
    // Without gravity the torpedo does not sink under its own weight.
    rb.setUseGravity(false);
    // Slow to pitch and roll, quick to answer its rudders.
    rb.setInertiaOverride(Vec3(0.5, 0.08, 0.5) * mass);
    return rb;
}

GameObject& buildTorpedo(World& w) {
    GameObject& root = w.create("torpPref");
    // Besides marking a hit for ships, this tag is what ConvoyScript::departGroup() looks for when
    // it clears the sea after a convoy's group is left behind. Everything tagged so is destroyed
    // then, mines included.
    root.setTag("Torpeda");
    root.add<MeshRenderer>(weaponMeshes().torpedo, solid());
    torpedoBody(root, 1, 15);
    torpedoWake(w, root, "sled");
    // Its symbol "Am" on the sea map: flat over it at the map's line height, turned with it
    // and scaled with the zoom, shown only while the map is open (the map draws it).
    MapSymbolStyle am;
    am.sprite = map_art::torpedoIcon();
    am.size = {1.6, 4.8};
    addMapSymbol(w, root, am).gameObject().setName("Am");
    auto& t = root.add<TorpedaMove>();
    // The explosion is handed over as a template, so the script can create one without knowing how
    // it is built.
    t.prefEmptySoundObject = weaponTemplate("prefEmptySoundObject");
    return root;
}

// Only a renderer: with no collider, body or script it stays where it is put, and with no
// "Torpeda" tag it is not taken for a live torpedo when those are searched for.
GameObject& buildDummyTorpedo(World& w) {
    GameObject& root = w.create("torpedaPrefEmpty");
    root.add<MeshRenderer>(weaponMeshes().torpedo, solid());
    return root;
}

// At mass 100 an impulse of 900 gives a starting speed of 9 units per second. The drag is far
// lower than the player's torpedo has, 0.6 against 15, so that speed is lost slowly.
GameObject& buildEnemyTorpedo(World& w) {
    GameObject& root = w.create("prefTorp");
    root.setTag("Torpeda");
    root.add<MeshRenderer>(weaponMeshes().torpedo, solid());
    // Heavy: the throw from the deck is an impulse of 900.
    torpedoBody(root, 100, 0.6);
    torpedoWake(w, root, "sled");
    auto& t = root.add<torpedaEnemy>();
    // The wake must already be attached, and under this very name, for the search to find it.
    t.sled = root.find("sled");
    t.vspl = weaponTemplate("vspl");
    t.prefEmptySoundObject = weaponTemplate("prefEmptySoundObject");
    return root;
}

// ---- Mine, charge, float ------------------------------------------------------------------

GameObject& buildMine(World& w) {
    GameObject& root = w.create("minePref");
    // Ships take damage only from "Torpeda", "Gun" and "MashGun": a mine is a torpedo to them.
    root.setTag("Torpeda");
    root.add<MeshRenderer>(weaponMeshes().mine, solid());
    // A radius of 0.25 takes in nearly the whole length of the horns, whose tips are at 0.26, so
    // contact comes at the horns and not at the shell.
    root.add<Collider>(Collider::sphere(kMineRadius * 1.25));
    auto& rb = root.add<RigidBody>();
    rb.setMass(1);
    rb.setDrag(3);
    rb.setAngularDrag(2);
    rb.setUseGravity(false);
    // Hangs 0.25 below the bottom of the sphere. It is made before the script is set up, because
    // SpheraMine is given a pointer to it.
    GameObject& anchor = child(w, root, "yakor", {0, -kMineRadius - 0.25, 0});
    anchor.setTag("Respawn");
    anchor.add<MeshRenderer>(weaponMeshes().sinker, solid());
    auto& cable = root.add<LineRenderer>();
    // Only the look of the cable is set here, not the points it runs between.
    cable.width = 0.012;
    cable.colour = {0.16f, 0.15f, 0.14f, 1};
    auto& m = root.add<SpheraMine>();
    m.yakor = &anchor;
    m.hitPref = weaponTemplate("hitPref");
    return root;
}

GameObject& buildDepthCharge(World& w) {
    GameObject& root = w.create("prefBomb");
    root.setTag("Bomb");
    root.add<MeshRenderer>(weaponMeshes().depthCharge, solid());
    auto& rb = root.add<RigidBody>();
    // Unlike the torpedoes and the mine, the charge falls under gravity.
    rb.setUseGravity(true);
    rb.setAngularDrag(2);
    // The collider's scale is the burst's reach: radius 0.011 falling, 0.1 after the burst,
    // ten times that in the sea.
    GameObject& col = child(w, root, "colBomb", {0, 0, 0});
    // The collider sits on a child so that its scale does not enlarge the drum's mesh. Its sizes
    // are therefore given at a tenth: a height of 0.014 times 10 is the drum's real 0.14. Changing
    // the scale means changing those sizes with it.
    col.setLocalScale({10, 10, 10});
    col.add<Collider>(Collider::capsule(BombMove::kRadiusBefore, kChargeHeight / 10, 1));
    // No clip is set on the source: the two sounds, for the splash and for the burst, are handed
    // to BombMove below.
    auto& s = root.add<AudioSource>();
    s.spatial = true;
    s.referenceDistance = 40;
    auto& b = root.add<BombMove>();
    b.plesk = helmSound("shellSplash");
    b.hitSound = helmSound("depthCharge");
    b.vspl = weaponTemplate("vspl");
    b.hitBomb = weaponTemplate("hitBomb");
    return root;
}

GameObject& buildFloat(World& w) {
    GameObject& root = w.create("poplavokPref");
    root.add<MeshRenderer>(weaponMeshes().crate, solid());
    // Matches the 1 x 1 x 1 crate; the battens stand 0.025 outside it.
    root.add<Collider>(Collider::box({1, 1, 1}));
    auto& rb = root.add<RigidBody>();
    rb.setMass(5);
    rb.setUseGravity(false);
    rb.setAngularDrag(1);
    root.add<Poplavok>();
    return root;
}

// ---- Shells and bullets -------------------------------------------------------------------

GameObject& buildShell(World& w) {
    // Neither a collider nor a body is added here, unlike the torpedoes. BulletGun gets one effect
    // for the sea and one for a hull. The bullet below is put together the same way.
    GameObject& root = w.create("bullet");
    root.setTag("Gun");
    root.add<MeshRenderer>(weaponMeshes().shell, glowing({1.0f, 0.62f, 0.2f, 1}));
    auto& b = root.add<BulletGun>();
    b.WaterSprite = weaponTemplate("WaterSprite");
    b.fire_guns = weaponTemplate("fire_guns");
    return root;
}

GameObject& buildBullet(World& w) {
    GameObject& root = w.create("bulletMashGun");
    root.setTag("MashGun");
    root.add<MeshRenderer>(weaponMeshes().bullet, glowing({1.0f, 0.85f, 0.45f, 1}));
    auto& b = root.add<moveMashGun>();
    b.WaterSprite = weaponTemplate("WaterSprite");
    b.hitMash = weaponTemplate("hitMash");
    return root;
}

// ---- Explosions and effects ---------------------------------------------------------------

GameObject& explosion(World& w, const char* name) {
    // Shared by torpedo and mine, which differ only in the object's name. TorpedoHit receives both
    // the surface and the underwater sound, as well as the fire.
    GameObject& root = w.create(name);
    auto& s = root.add<AudioSource>();
    s.spatial = true;
    s.referenceDistance = 60;
    s.maxDistance = 4000;
    auto& hit = root.add<TorpedoHit>();
    hit.gunHit = helmSound("torpedoExplosion");
    hit.gunHitUnder = helmSound("torpedoExplosionUnder");
    hit.fireHit = weaponTemplate("fireHit");
    return root;
}

GameObject& buildTorpedoExplosion(World& w) {
    return explosion(w, "prefEmptySoundObject");
}
GameObject& buildMineExplosion(World& w) {
    return explosion(w, "hitPref");
}

// A blast at the surface: the flash and fireball, a tall column of water falling back, and
// black smoke rolling up.
GameObject& buildFireHit(World& w) {
    // Three children, so each emitter has its own height and timing. The fireball is gone after
    // about 1.4 s and the column after 3 s, but the smoke emits for 2.5 s and lives 4.5 s more: an
    // object removed before 7 s cuts it short.
    GameObject& root = w.create("fireHit");
    GameObject& fireball = child(w, root, "Fireball", {0, 0.3, 0});
    auto& f = burst(fireball, 40, 0.25);
    f.lifetime = 1.1;
    f.speed = 2.2;
    f.coneAngle = 55;
    f.startSize = 1.2;
    f.endSize = 3.5;
    f.drag = 1.5;
    // Additive blending brightens whatever is behind, which suits fire; the water and the smoke
    // are left without it.
    f.additive = true;
    f.startColour = {1.0f, 0.78f, 0.35f, 1};
    f.endColour = {0.9f, 0.25f, 0.05f, 0};
    GameObject& column = child(w, root, "Column", {0, 0, 0});
    auto& c = burst(column, 120, 0.35);
    c.lifetime = 2.6;
    c.speed = 7;
    c.speedSpread = 0.45;
    c.coneAngle = 12;
    c.startSize = 0.6;
    c.endSize = 2.4;
    // Speed and pull are matched to the lifetime. At speed 7 against 5.5 a drop climbs about 4.5
    // units and is back at the surface after some 2.5 s, just before its life of 2.6 s ends.
    // Change one and the column may vanish in mid-air or fall through the sea.
    c.gravity = {0, -5.5, 0};
    c.emitterRadius = 0.5;
    c.startColour = {0.95f, 0.97f, 1.0f, 0.95f};
    c.endColour = {0.85f, 0.9f, 0.95f, 0};
    GameObject& smoke = child(w, root, "Smoke", {0, 0.8, 0});
    auto& k = burst(smoke, 50, 2.5);
    k.lifetime = 4.5;
    k.speed = 1.1;
    k.coneAngle = 25;
    k.startSize = 1.0;
    k.endSize = 5.0;
    // An upward pull makes the smoke rise like hot gas, while the drag keeps it from speeding
    // away.
    k.gravity = {0, 0.25, 0};
    k.drag = 0.4;
    k.startColour = {0.12f, 0.11f, 0.1f, 0.85f};
    k.endColour = {0.35f, 0.35f, 0.36f, 0};
    return root;
}

// A charge going off below: a pale flash, a boiling cloud of gas bubbles rushing up.
GameObject& buildChargeBurst(World& w) {
    // The flash is on the root and the bubbles on a child, so each has an emitter of its own.
    GameObject& root = w.create("hitBomb");
    auto& flash = burst(root, 12, 0.1);
    flash.lifetime = 0.35;
    flash.speed = 0.5;
    flash.coneAngle = 90;
    flash.startSize = 1.5;
    flash.endSize = 4;
    flash.additive = true;
    flash.startColour = {0.9f, 0.95f, 1.0f, 0.9f};
    flash.endColour = {0.6f, 0.8f, 0.9f, 0};
    GameObject& gas = child(w, root, "Bubbles", {0, 0, 0});
    auto& b = burst(gas, 90, 0.5);
    b.lifetime = 2.5;
    b.speed = 1.6;
    b.coneAngle = 70;
    b.startSize = 0.25;
    b.endSize = 1.6;
    // Upward, as gas rises in water.
    b.gravity = {0, 1.5, 0};
    b.drag = 1.2;
    b.emitterRadius = 0.4;
    b.startColour = {0.85f, 0.95f, 1.0f, 0.85f};
    b.endColour = {0.7f, 0.85f, 0.9f, 0};
    return root;
}

// One size drives the whole splash: drops grow to 2.5 times it and start within 0.3 of it from the
// centre. The speed sets the height, about speed squared over 12 with this gravity.
GameObject& splash(World& w, const char* name, int drops, double speed, double size) {
    GameObject& root = w.create(name);
    auto& e = burst(root, drops, 0.12);
    e.lifetime = 1.3;
    e.speed = speed;
    e.speedSpread = 0.4;
    e.coneAngle = 18;
    e.startSize = size;
    e.endSize = size * 2.5;
    e.gravity = {0, -6, 0};
    e.emitterRadius = size * 0.3;
    e.startColour = {0.96f, 0.98f, 1.0f, 0.9f};
    e.endColour = {0.9f, 0.95f, 1.0f, 0};
    return root;
}

// Wider but lower than a shot's splash: speed 2.6 lifts the drops about 0.56, against 0.96 for the
// 3.4 below.
GameObject& buildEntrySplash(World& w) {
    return splash(w, "vspl", 50, 2.6, 0.25);
}
GameObject& buildShotSplash(World& w) {
    return splash(w, "WaterSprite", 36, 3.4, 0.18);
}

// A short flash with smoke behind it, all scaled from one size: at 0.8 the flash grows to 1.44 and
// the smoke to 2.4.
GameObject& puff(World& w, const char* name, double size, Colour flashColour, Colour smoke) {
    GameObject& root = w.create(name);
    auto& f = burst(root, 8, 0.06);
    f.lifetime = 0.25;
    f.speed = 0.6;
    f.coneAngle = 90;
    f.startSize = size;
    f.endSize = size * 1.8;
    f.additive = true;
    f.startColour = flashColour;
    // The flash reddens as it fades: red stays, green is halved and blue drops to 0.05, so {1,
    // 0.75, 0.3} ends as {1, 0.375, 0.05}.
    f.endColour = {flashColour.r, flashColour.g * 0.5f, 0.05f, 0};
    GameObject& s = child(w, root, "Smoke", {0, 0, 0});
    auto& k = burst(s, 16, 0.2);
    k.lifetime = 1.8;
    k.speed = 0.5;
    k.coneAngle = 60;
    k.startSize = size * 0.8;
    k.endSize = size * 3;
    k.gravity = {0, 0.3, 0};
    k.drag = 0.8;
    k.startColour = smoke;
    // Only the opacity changes, so the smoke thins out without shifting in colour.
    k.endColour = {smoke.r, smoke.g, smoke.b, 0};
    return root;
}

GameObject& buildShellBurst(World& w) {
    return puff(w, "fire_guns", 0.8, {1, 0.75f, 0.3f, 1}, {0.18f, 0.17f, 0.16f, 0.8f});
}
GameObject& buildBulletPuff(World& w) {
    return puff(w, "hitMash", 0.12, {1, 0.9f, 0.6f, 1}, {0.5f, 0.5f, 0.5f, 0.6f});
}

GameObject& buildMuzzleFlash(World& w) {
    GameObject& root = w.create("fireGun");
    // The shell leaves along the muzzle's +x: the flash and smoke go that way.
    GameObject& mouth = child(w, root, "Flash", {0, 0, 0}, {0, 90, 0});
    // burst() is not used here because it sends particles upward, and these must follow the
    // barrel. The 90 degree yaw turns the emitter from +z to +x.
    auto& f = mouth.add<ParticleEmitter>();
    f.loop = false;
    f.duration = 0.08;
    // Rate times duration equals the cap, 150 x 0.08 = 12, so the whole flash leaves at once; the
    // smoke does the same with 100 x 0.2 = 20.
    f.rate = 150;
    f.maxParticles = 12;
    f.lifetime = 0.18;
    f.speed = 3;
    f.coneAngle = 20;
    f.startSize = 0.35;
    f.endSize = 0.7;
    f.additive = true;
    f.startColour = {1, 0.85f, 0.45f, 1};
    f.endColour = {1, 0.4f, 0.1f, 0};
    auto& k = child(w, root, "Smoke", {0, 0, 0}, {0, 90, 0}).add<ParticleEmitter>();
    k.loop = false;
    k.duration = 0.2;
    k.rate = 100;
    k.maxParticles = 20;
    k.lifetime = 1.6;
    k.speed = 1.5;
    k.coneAngle = 25;
    k.startSize = 0.3;
    k.endSize = 1.4;
    k.drag = 1.5;
    k.startColour = {0.75f, 0.74f, 0.72f, 0.6f};
    k.endColour = {0.8f, 0.8f, 0.8f, 0};
    return root;
}

GameObject& buildGunReport(World& w) {
    GameObject& root = w.create("soundPreGun");
    auto& s = root.add<AudioSource>();
    s.setClip(helmSound("deckGun"));
    s.spatial = true;
    s.referenceDistance = 30;
    // The sound starts by itself, so creating the object is enough to fire the report.
    s.playOnAwake = true;
    return root;
}

// The key is what lookups use; each builder gives its object the same name, so rename both
// together. The array's size must follow the number of rows.
constexpr std::array<TemplateEntry, 18> kTemplates{{
    {"torpPref", buildTorpedo},
    {"torpedaPrefEmpty", buildDummyTorpedo},
    {"prefTorp", buildEnemyTorpedo},
    {"minePref", buildMine},
    {"prefBomb", buildDepthCharge},
    {"bullet", buildShell},
    {"bulletMashGun", buildBullet},
    {"poplavokPref", buildFloat},
    {"prefEmptySoundObject", buildTorpedoExplosion},
    {"hitPref", buildMineExplosion},
    {"fireHit", buildFireHit},
    {"hitBomb", buildChargeBurst},
    {"vspl", buildEntrySplash},
    {"WaterSprite", buildShotSplash},
    {"fire_guns", buildShellBurst},
    {"hitMash", buildBulletPuff},
    {"fireGun", buildMuzzleFlash},
    {"soundPreGun", buildGunReport},
}};

// Derived from the table, so the list of names cannot drift from it.
constexpr auto kNames = templateNames(kTemplates);

}  // namespace

// Builders above pass names as plain strings, so a renamed key must be changed there too: a
// mismatch still compiles and only shows up as an invalid template.
Template weaponTemplate(std::string_view name) {
    return templateFrom(kTemplates, name);
}

std::span<const std::string_view> weaponTemplateNames() {
    // The names have static storage, so the span stays valid after the call.
    return kNames;
}

void buildMachineGunSound(World& world) {
    GameObject& o = world.create("SoundMash");
    auto& s = o.add<AudioSource>();
    s.setClip(helmSound("machineGun"));
    // Looped, because the rattle lasts as long as the gun fires, where the deck gun's report is a
    // single shot.
    s.setLoop(true);
    o.add<SoundMash>();
}

}  // namespace tf::content
