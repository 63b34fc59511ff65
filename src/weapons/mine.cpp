#include "weapons/mine.hpp"

#include "engine/physics.hpp"
#include "engine/scene.hpp"

namespace tf {

void SpheraMine::start() {
    rbSphera = gameObject().get<RigidBody>();
    cable = gameObject().get<LineRenderer>();
    timeStart = static_cast<float>(time().time);
    drawCable();
}

void SpheraMine::fixedUpdate() {
    if (!active) {
        if (time().time > timeStart + period) {
            active = true;
            if (GameObject* a = yakor.get()) {
                a->setParent(nullptr, true);
                // The anchor is the one body a mine ignores: it is released right beside it.
                a->setTag("Respawn");
                a->add<Collider>(Collider::box({0.3, 0.15, 0.3}));
                auto& rb = a->add<RigidBody>();
                rb.setMass(1);
                rb.setDrag(8);
                rb.setUseGravity(true);
                rbYakor = &rb;
                world().destroy(a, 7);
            }
        }
    } else if (rbSphera) {
        if (!yakor) rbYakor = nullptr;  // the anchor has sunk out of sight and is gone
        const double y = gameObject().position().y;
        if (y < deptMin) rbSphera->addForce(Vec3(0, force, 0));
        if (y > deptMax) rbSphera->addForce(Vec3(0, -force, 0));
    }
    drawCable();
}

void SpheraMine::drawCable() {
    if (!cable) return;
    const Vec3 top = gameObject().position();
    // While the anchor is in sight the cable runs to it; once it has sunk out of sight the
    // cable goes on straight down as far as it was last seen.
    if (const GameObject* a = yakor.get()) {
        const Vec3 bottom = a->position();
        cableLength = glm::length(top - bottom);
        cable->points = {top, bottom};
    } else {
        cable->points = {top, top - Vec3(0, cableLength, 0)};
    }
}

void SpheraMine::onCollisionEnter(const Collision& c) {
    if (burst || c.tag == "Respawn") return;
    burst = true;
    if (hitPref.valid())
        hitMine = world().instantiate(hitPref, gameObject().position(), Quat(1, 0, 0, 0));
    world().destroy(&gameObject(), 0.5);
}

}  // namespace tf
