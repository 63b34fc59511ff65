#pragma once
// The Bullet world behind the World: keeps bodies and colliders in step with their objects,
// runs one fixed step at a time and reports which pairs began touching.
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics.hpp"

class btDiscreteDynamicsWorld;

namespace tf {

class World;
class RigidBody;

struct ContactEvent {
    Collider* a;
    Collider* b;
    Vec3 point;
    Vec3 normalOnB;  // Bullet's normal on b, pointing from b toward a
};

struct TriggerEvent {
    Collider* trigger;
    Collider* other;
    bool entered;  // first step of the overlap (otherwise a stay)
};

class PhysicsWorld {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();

    void setGravity(const Vec3& g);
    Vec3 gravity() const { return gravity_; }

    // Objects with bodies or colliders announce themselves; the world keeps Bullet in step.
    void bodyChanged(RigidBody& body);  // settings, activation, colliders
    void colliderChanged(Collider& collider);
    void removeBody(RigidBody& body);
    void removeCollider(Collider& collider);

    // One step of dt: push moved objects into Bullet, apply drag, simulate, copy poses back,
    // collect contacts. Returns the events of this step.
    void step(double dt, std::vector<ContactEvent>& contacts, std::vector<TriggerEvent>& triggers);
    // Brings Bullet up to date with the scene (before ray casts between steps).
    void sync();

    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, double maxDistance,
                                      const GameObject* ignore);

    int bodyCount() const;
    btDiscreteDynamicsWorld* bullet() const;

    struct Impl;

  private:
    void putBack(RigidBody& body, const char* by);

    World& world_;
    Vec3 gravity_{0, -9.81, 0};
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
