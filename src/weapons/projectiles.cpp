/*
 * Moves and ends the depth charge, the shell and the bullet. The charge is left to physics and
 * watched each step: entry into the water, depth, a ray along its path, then a delayed widening of
 * its collider. The shell and the bullet move themselves along a traced path and report what they
 * hit; their onCollisionEnter spawns the effect and requests removal. The burst and done flags
 * keep each ending to a single run, however many contacts follow.
 */
#include "weapons/projectiles.hpp"

#include <algorithm>

#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "weapons/depth_names.hpp"
#include "weapons/projectile_path.hpp"

namespace tf {

namespace {

const Quat kFlatOnWater = quatFromEuler({-90, 0, 0});

}  // namespace

// ---------------------------------------------------------------------------------------------
// Depth charge

void BombMove::start() {
    body = gameObject().get<RigidBody>();
    meshBomb = gameObject().getInChildren<MeshRenderer>(true);
    if (meshBomb) meshBomb->setEnabled(true);
    sound1 = gameObject().get<AudioSource>();
    if (sound1) {
        sound1->setVolume(0.8f);
        sound1->setLoop(false);
    }
    std::vector<Collider*> colliders;
    gameObject().getAllInChildren(colliders, true);
    for (Collider* c : colliders)
        if (c->shape() == Collider::Shape::Capsule) colBomb = c;
    // The capsule starts thin, so contacts happen close to the charge itself; fixedUpdate widens
    // the same collider after the burst. With several capsules the last one found is used.
    if (colBomb) colBomb->setRadius(kRadiusBefore);
    if (body) {
        body->setDrag(dragUp);
        body->setMass(massBomb);
    }
    // The thrower wrote the burst height into the name after creating the charge.
    nameBomb = gameObject().name();
    // The upper bound is exclusive, so a name that yields -10 gives a burst height of -10, -11 or
    // -12.
    deptBang = weapons::parseIntegerDepthName(nameBomb).value_or(weapons::kChargeFallbackDepth) +
               random().range(-2, 1);
    lastPosition = gameObject().position();
}

void BombMove::fixedUpdate() {
    const Vec3 p = gameObject().position();
    if (!inWater) {
        if (p.y < deptWater) {
            if (sound1) {
                sound1->setVolume(0.6f);
                if (plesk) sound1->playOneShot(plesk, 1);
            }
            if (vspl.valid()) {
                GameObject* s = world().instantiate(vspl, {p.x, -0.21, p.z}, kFlatOnWater);
                vspleskBomb = s;
                world().destroy(s, 1.1);
            }
            if (body) body->setDrag(dragWater);
            // The depth and bottom checks belong to the other branch, so they begin on the step
            // after entry.
            inWater = true;
        }
    } else {
        realDept = static_cast<float>(p.y);
        // The first test caps the depth at -30 even when the name asks for more.
        if (!burst && (p.y < kDeepest || p.y < deptBang)) bang();
        // Sinking slowly on its thin collider the charge could settle into the bottom between
        // two steps without a contact: its path down is looked along, and the bottom it meets
        // is a contact like any other.
        if (!burst) {
            const Vec3 d = p - lastPosition;
            const Vec3 scale = colBomb ? glm::abs(colBomb->gameObject().lossyScale()) : Vec3(0);
            const double radius =
                colBomb ? colBomb->radius() * std::max({scale.x, scale.y, scale.z}) : 0;
            // The ray is longer than the step by the collider's scaled radius, so the bottom
            // counts as met when the capsule's edge would touch it. At scale 1, a move of 0.05
            // looks 0.061 ahead.
            const double reach = glm::length(d) + radius;
            // A charge that has come to rest has no direction of travel; looking straight down
            // avoids dividing by zero and still finds the bottom beneath it.
            const Vec3 dir = glm::length(d) > 1e-9 ? d / glm::length(d) : Vec3(0, -1, 0);
            if (auto hit = world().raycast(lastPosition, dir, reach, &gameObject());
                hit && hit->tag == "Terrain")
                weapons::reportHit(gameObject(), *hit);
        }
    }
    // This runs once, 0.3 s after the burst. The charge has to outlive its explosion because the
    // widened collider is what reaches nearby bodies; removal is timed from here, about 3.3 s
    // after the burst.
    if (burst && !widened && time().time >= burstTime + 0.3) {
        // The burst's reach: the charge's model goes, its collider grows about ninefold.
        widened = true;
        if (meshBomb) meshBomb->setEnabled(false);
        if (colBomb) colBomb->setRadius(kRadiusAfter);
        world().destroy(&gameObject(), 3);
    }
    lastPosition = gameObject().position();
}

void BombMove::onCollisionEnter(const Collision&) {
    // A contact before the water is ignored, so a charge that touches something while falling
    // through the air does not burst there.
    if (inWater && !burst) bang();
}

// Callers check burst first and it is set here at once, so the sound and effect come once. The
// charge itself is not destroyed here; fixedUpdate does that after widening the collider.
void BombMove::bang() {
    burst = true;
    burstTime = time().time;
    if (sound1) {
        sound1->setVolume(0.8f);
        if (hitSound) sound1->playOneShot(hitSound, 2);
    }
    if (hitBomb.valid()) {
        GameObject* h = world().instantiate(hitBomb, gameObject().position(), Quat(1, 0, 0, 0));
        BombHit = h;
        world().destroy(h, 1.1);
    }
}

// ---------------------------------------------------------------------------------------------
// Shell

void BulletGun::start() {
    // The lifetime in seconds becomes a game time of expiry.
    time_startBul = static_cast<float>(time().time) + time_nowBul;
    // Each shell gets its own speed, 171 to 189 with the default 180.
    speed_bullet *= random().range(0.95f, 1.05f);
}

void BulletGun::fixedUpdate() {
    if (done) return;
    // Expiry is read first but acted on after the move, so a hit in the last step still counts.
    const bool expired = time().time > time_startBul;
    const Vec3 delta = gameObject().right() * (speed_bullet * time().deltaTime);
    // The crossing is sought at 0.01, just above the water, while the splash is placed at 0.
    const weapons::PathStep path = weapons::tracePath(gameObject(), delta, 0.01);
    if (premVspesk && path.surfaceCrossing) {
        premVspesk = false;
        if (WaterSprite.valid()) {
            GameObject* s = world().instantiate(
                WaterSprite, {path.surfaceCrossing->x, 0, path.surfaceCrossing->z}, kFlatOnWater);
            spriteWater = s;
            world().destroy(s, 2);
        }
    }
    if (path.hit) {
        // The shell is moved to the contact before reporting, because onCollisionEnter takes the
        // fire's position and its height test from the shell's own position.
        gameObject().setPosition(path.hit->point);
        // When the report reaches onCollisionEnter at once, done is already set on return and the
        // block below is skipped, so removal is not requested twice.
        weapons::reportHit(gameObject(), *path.hit);
        if (!done) {  // a hit on something without a body still ends the shell
            done = true;
            world().destroy(&gameObject());
        }
        return;
    }
    gameObject().setPosition(path.to);
    if (expired) {
        done = true;
        world().destroy(&gameObject());
    }
}

void BulletGun::onCollisionEnter(const Collision&) {
    if (done) return;
    done = true;
    const Vec3 p = gameObject().position();
    // Below -0.1 the shell still ends, but without fire.
    if (p.y > -0.1 && fire_guns.valid()) {
        GameObject* f = world().instantiate(fire_guns, p, Quat(1, 0, 0, 0));
        fire = f;
        world().destroy(f, 4);
    }
    world().destroy(&gameObject());
}

// ---------------------------------------------------------------------------------------------
// Machine-gun bullet

void moveMashGun::start() {
    time_startBul = static_cast<float>(time().time) + time_nowBul;
    // The spread is wider than the shell's: 85 to 112 with the default 100.
    speed_bullet *= random().range(0.85f, 1.12f);
}

void moveMashGun::fixedUpdate() {
    if (done) return;
    // Unlike the shell, an expired bullet is removed before moving, so it makes no last hit.
    if (time().time > time_startBul) {
        done = true;
        world().destroy(&gameObject());
        return;
    }
    const Vec3 delta = gameObject().forward() * (speed_bullet * time().deltaTime);
    const weapons::PathStep path = weapons::tracePath(gameObject(), delta, 0.01);
    // The crossing is tested before the hit: a hull struck below the surface is not reported,
    // since the water stopped the bullet first. A hit above the water ends the path there and
    // leaves no crossing, so it falls through to the next block.
    if (path.surfaceCrossing) {
        // The sea stops it: a splash where it meets the water, and nothing goes on below.
        done = true;
        premVspesk = false;
        gameObject().setPosition(*path.surfaceCrossing);
        if (WaterSprite.valid()) {
            GameObject* s = world().instantiate(
                WaterSprite, {path.surfaceCrossing->x, 0, path.surfaceCrossing->z}, kFlatOnWater);
            spriteWater = s;
            world().destroy(s, 2);
        }
        world().destroy(&gameObject());
        return;
    }
    if (path.hit) {
        gameObject().setPosition(path.hit->point);
        weapons::reportHit(gameObject(), *path.hit);
        if (!done) {
            done = true;
            world().destroy(&gameObject());
        }
        return;
    }
    gameObject().setPosition(path.to);
}

void moveMashGun::onCollisionEnter(const Collision&) {
    if (done) return;
    // Set before anything else so that a second contact, or the caller in fixedUpdate, finds the
    // bullet already finished.
    done = true;
    if (hitMash.valid()) {
        GameObject* h = world().instantiate(hitMash, gameObject().position(), kFlatOnWater);
        hitMashGun = h;
        world().destroy(h, 2);
    }
    world().destroy(&gameObject());
}

}  // namespace tf
