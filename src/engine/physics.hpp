#pragma once
// Rigid bodies, colliders, contacts and ray casts on Bullet (double precision end to end).
// Drag follows the usual game-engine rule, applied by us once per step before integration:
//   v <- v * max(0, 1 - drag * dt), likewise the angular velocity with the angular drag.
// Continuous forces and torques act for the next step only and are then cleared.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace tf {

class GameObject;
class PhysicsWorld;

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

class RigidBody : public ClonableComponent<RigidBody> {
  public:
    RigidBody();
    RigidBody(const RigidBody& other);
    ~RigidBody() override;

    double mass() const { return mass_; }
    void setMass(double m);
    double drag() const { return drag_; }
    void setDrag(double d) { drag_ = d; }
    double angularDrag() const { return angularDrag_; }
    void setAngularDrag(double d) { angularDrag_ = d; }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    // Kinematic bodies follow their object's transform and push dynamic ones.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    // Inertia comes from the colliders; an explicit diagonal inertia overrides it.
    void setInertiaOverride(std::optional<Vec3> inertia);
    Vec3 inertia() const;
    // Rotation allowed about each world axis (1) or frozen (0).
    void setAngularFactor(const Vec3& f);
    void setLinearFactor(const Vec3& f);

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(const Vec3& w);

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);

    // Moves the body (and its object) at once, keeping its velocity.
    void teleport(const Vec3& position, const Quat& rotation);

    // Internals for the physics world.
    struct Impl;
    Impl* impl() const { return impl_.get(); }

  protected:
    void attached() override;
    void detached() override;
    void activationChanged(bool active) override;
    void enabledChanged() override;

  private:
    friend class PhysicsWorld;
    double mass_ = 1;
    double drag_ = 0;
    double angularDrag_ = 0.05;
    bool useGravity_ = true;
    bool kinematic_ = false;
    std::optional<Vec3> inertiaOverride_;
    Vec3 angularFactor_{1, 1, 1};
    Vec3 linearFactor_{1, 1, 1};
    Vec3 pendingVelocity_{0};
    Vec3 pendingAngularVelocity_{0};
    std::unique_ptr<Impl> impl_;
};

struct HeightfieldData {
    int columns = 0;             // samples along x
    int rows = 0;                // samples along z
    double cellSize = 1;         // distance between samples
    std::vector<float> heights;  // row-major, rows * columns, row 0 at the smallest z
    // The collider's local origin is the sample (0, 0); heights are local y.
};

class Collider : public ClonableComponent<Collider> {
  public:
    enum class Shape { Box, Sphere, Capsule, Heightfield };

    static Collider box(const Vec3& size, const Vec3& center = Vec3(0));
    static Collider sphere(double radius, const Vec3& center = Vec3(0));
    // A capsule along the local y axis (axis 1), or x (0) or z (2).
    static Collider capsule(double radius, double height, int axis = 1,
                            const Vec3& center = Vec3(0));
    static Collider heightfield(std::shared_ptr<const HeightfieldData> data);

    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    Shape shape() const { return shape_; }
    const Vec3& size() const { return size_; }
    double radius() const { return radius_; }
    // A sphere's or capsule's radius, changed at run time (a charge's burst widening its reach).
    void setRadius(double radius);
    double height() const { return height_; }
    int axis() const { return axis_; }
    const Vec3& center() const { return center_; }
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    const std::shared_ptr<const HeightfieldData>& heightfieldData() const { return heightfield_; }
    // The body this collider belongs to: on its own object or the nearest ancestor's.
    RigidBody* attachedBody() const;

    struct Impl;
    Impl* impl() const { return impl_.get(); }

  protected:
    void attached() override;
    void detached() override;
    void enabledChanged() override;
    void activationChanged(bool active) override;

  private:
    friend class PhysicsWorld;
    Shape shape_ = Shape::Box;
    Vec3 size_{1, 1, 1};
    double radius_ = 0.5;
    double height_ = 2;
    int axis_ = 1;
    Vec3 center_{0};
    bool trigger_ = false;
    std::shared_ptr<const HeightfieldData> heightfield_;
    std::unique_ptr<Impl> impl_;
};

struct RaycastHit {
    double distance = 0;
    Vec3 point{0};
    Vec3 normal{0};
    GameObject* gameObject = nullptr;  // the body's object (or the static collider's)
    Collider* collider = nullptr;
    std::string tag;
};

}  // namespace tf
