/*
 * Keeps a Bullet world in step with the scene's RigidBody and Collider components and carries
 * simulated motion back to their objects. Changes to components mostly just mark them dirty; sync
 * then rebuilds standalone colliders first and one compound per body second, and pushes poses
 * changed by scripts into Bullet. A step syncs, applies drag, simulates once, writes poses and
 * velocities back and compares touching pairs with those of the previous step to produce events.
 * Bullet state lives in each component's Impl, which exists only between attached and detached,
 * and the pose stored there tells a script's move from physics' own.
 */
#include "engine/physics.hpp"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/physics_world.hpp"
#include "engine/world.hpp"

namespace tf {

namespace {

btVector3 bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
Vec3 vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// Component order differs between the libraries: Bullet's constructor takes x, y, z, w, while the
// glm constructor used in quat takes w first. Swapping them gives a valid-looking but wrong
// rotation.
btQuaternion bt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Quat quat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace

// What a Bullet collision object stands for.
struct PhysicsOwner {
    RigidBody* body = nullptr;     // a body (its compound holds the colliders)
    Collider* collider = nullptr;  // a static collider or a trigger
};

namespace {

bool allFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool allFinite(const Quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

}  // namespace

// The Bullet side of a body. It is rebuilt as a whole when dirty, so settings that must survive a
// rebuild are kept in the RigidBody itself.
struct RigidBody::Impl {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> children;  // child shape index -> collider
    // Bullet's user pointer refers to this member. Impl is allocated on the heap and kept across
    // rebuilds, so the address holds for as long as the body is attached.
    PhysicsOwner owner;
    // The pose last exchanged with Bullet, in either direction. sync takes any difference from the
    // object's present pose as a move made by a script.
    Vec3 writtenPosition{0};
    Quat writtenRotation{1, 0, 0, 0};
    bool inWorld = false;
    bool dirty = true;
    // Limits the message in putBack to one per attachment, so a body that breaks on each step does
    // not flood stderr.
    bool toldNotFinite = false;
};

struct Collider::Impl {
    // For a standalone collider, object points at this shape; for one that belongs to a body, the
    // body's compound does. Neither Bullet object owns it.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static colliders and triggers only
    PhysicsOwner owner;
    Vec3 writtenPosition{0};
    Quat writtenRotation{1, 0, 0, 0};
    Vec3 shapeOffset{0};  // where Bullet's shape origin sits in the collider's frame
    bool inWorld = false;
    bool dirty = true;
};

// Bits for Bullet's group and mask filter. A pair is considered only if each side's mask contains
// the other's group, so leaving a bit out on one side is enough to exclude the pair.
enum FilterGroup : int {
    kDynamic = 1,
    kStatic = 2,
    kKinematic = 4,
    kTrigger = 8,
};

struct PhysicsWorld::Impl {
    // The order of these members matters: world holds pointers to the four above it and is
    // destroyed first because it is declared last.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<RigidBody*> bodies;
    std::vector<Collider*> colliders;  // every registered collider
    // Pairs from the last step, solid contacts here and trigger overlaps in the next set. Each
    // pair is stored with the lower address first, so it has one key whichever order Bullet gives.
    std::set<std::pair<const btCollisionObject*, const btCollisionObject*>> touching;
    std::set<std::pair<const btCollisionObject*, const btCollisionObject*>> overlapping;
    bool anyDirty = true;

    // Has to run before a collision object is freed: a later object could get the same address and
    // be taken for one already touching. It also means that a rebuilt object resting on something
    // reports that contact as new on the next step.
    void forget(const btCollisionObject* o) {
        std::erase_if(touching, [o](auto& p) { return p.first == o || p.second == o; });
        std::erase_if(overlapping, [o](auto& p) { return p.first == o || p.second == o; });
    }
};

// ---- RigidBody --------------------------------------------------------------------------

RigidBody::RigidBody(const RigidBody& o)
    : ClonableComponent<RigidBody>(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      kinematic_(o.kinematic_),
      inertiaOverride_(o.inertiaOverride_),
      angularFactor_(o.angularFactor_),
      linearFactor_(o.linearFactor_) {}

RigidBody::RigidBody() = default;
// Defined here because destroying the unique_ptr to Impl needs the complete type.
RigidBody::~RigidBody() = default;

void RigidBody::attached() {
    // Impl must exist before bodyChanged, which writes its dirty flag. The setters test impl_ for
    // the same reason, so they can be used on a component that is not attached yet.
    impl_ = std::make_unique<Impl>();
    impl_->owner.body = this;
    world().physics().bodyChanged(*this);
}

void RigidBody::detached() {
    // The Bullet body has to leave the world while Impl still owns it; resetting first would leave
    // the world with a dangling pointer.
    if (impl_) world().physics().removeBody(*this);
    impl_.reset();
}

void RigidBody::activationChanged(bool) {
    if (impl_) world().physics().bodyChanged(*this);
}

void RigidBody::enabledChanged() {
    if (impl_) world().physics().bodyChanged(*this);
}

void RigidBody::setMass(double m) {
    // Bullet treats a mass of zero as immovable, so zero, negative and NaN masses become a tiny
    // positive one. Immovable bodies are made with setKinematic instead.
    mass_ = m > 0 ? m : 1e-6;
    if (impl_) world().physics().bodyChanged(*this);
}

void RigidBody::setUseGravity(bool on) {
    useGravity_ = on;
    if (impl_) world().physics().bodyChanged(*this);
}

void RigidBody::setKinematic(bool on) {
    kinematic_ = on;
    if (impl_) world().physics().bodyChanged(*this);
}

void RigidBody::setInertiaOverride(std::optional<Vec3> inertia) {
    inertiaOverride_ = inertia;
    if (impl_) world().physics().bodyChanged(*this);
}

// Unlike mass or gravity, the factors can be changed on the existing Bullet body, so no rebuild is
// needed. The stored value is applied again when sync next builds the body.
void RigidBody::setAngularFactor(const Vec3& f) {
    angularFactor_ = f;
    if (impl_ && impl_->body) impl_->body->setAngularFactor(bt(f));
}

void RigidBody::setLinearFactor(const Vec3& f) {
    linearFactor_ = f;
    if (impl_ && impl_->body) impl_->body->setLinearFactor(bt(f));
}

namespace {
// Returns a Bullet body that reflects all settings made so far, syncing the whole world first if
// this one is stale. The result is null when the component is unattached, hidden or disabled. A
// later sync may replace the body, so the pointer should not be kept.
btRigidBody* live(RigidBody& rb) {
    if (!rb.impl()) return nullptr;
    if (rb.impl()->dirty || !rb.impl()->inWorld) rb.world().physics().sync();
    return rb.impl()->inWorld ? rb.impl()->body.get() : nullptr;
}
}  // namespace

Vec3 RigidBody::inertia() const {
    auto* self = const_cast<RigidBody*>(this);
    if (btRigidBody* b = live(*self)) {
        btVector3 inv = b->getInvInertiaDiagLocal();
        // Bullet stores inverse inertia and uses zero for an axis that cannot turn. That zero is
        // passed on, so a kinematic body reads as 0 on each axis rather than infinity.
        auto f = [](double v) { return v != 0 ? 1.0 / v : 0.0; };
        return {f(inv.x()), f(inv.y()), f(inv.z())};
    }
    return Vec3(0);
}

Vec3 RigidBody::velocity() const {
    auto* self = const_cast<RigidBody*>(this);
    if (btRigidBody* b = live(*self)) return vec(b->getLinearVelocity());
    return pendingVelocity_;
}

void RigidBody::setVelocity(const Vec3& v) {
    // Stored before live is called, because live may build the body and sync starts a body that
    // was not in the world with the pending velocity. For a hidden body the value waits here until
    // it is shown.
    pendingVelocity_ = v;
    if (btRigidBody* b = live(*this)) b->setLinearVelocity(bt(v));
}

Vec3 RigidBody::angularVelocity() const {
    auto* self = const_cast<RigidBody*>(this);
    if (btRigidBody* b = live(*self)) return vec(b->getAngularVelocity());
    return pendingAngularVelocity_;
}

void RigidBody::setAngularVelocity(const Vec3& w) {
    pendingAngularVelocity_ = w;
    if (btRigidBody* b = live(*this)) b->setAngularVelocity(bt(w));
}

void RigidBody::addForce(const Vec3& f, ForceMode mode) {
    btRigidBody* b = live(*this);
    // Forces on a hidden, disabled or unattached body are dropped, not queued; only velocities are
    // remembered.
    if (!b || kinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(bt(f));
            break;
        case ForceMode::Acceleration:
            // Multiplying by mass cancels Bullet's division by it: an acceleration of 3 on a mass
            // of 2 becomes a force of 6 and still changes the velocity by 3 per second.
            b->applyCentralForce(bt(f * mass_));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(bt(f));
            break;
        case ForceMode::VelocityChange:
            // Writing the velocity directly bypasses the linear factor that Bullet applies to
            // forces and impulses, so it is applied by hand to keep locked axes locked.
            b->setLinearVelocity(b->getLinearVelocity() + bt(f) * bt(linearFactor_));
            break;
    }
}

void RigidBody::addRelativeForce(const Vec3& f, ForceMode mode) {
    addForce(gameObject().rotation() * f, mode);
}

void RigidBody::addTorque(const Vec3& t, ForceMode mode) {
    btRigidBody* b = live(*this);
    if (!b || kinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(bt(t));
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(bt(t));
            break;
        case ForceMode::Acceleration: {
            // Angular acceleration regardless of inertia: torque = I * alpha in world axes.
            btVector3 alpha = bt(t);
            btMatrix3x3 invI = b->getInvInertiaTensorWorld();
            // The world-space tensor is used because the torque is given in world axes while the
            // stored inertia is along the body's own.
            b->applyTorque(invI.inverse() * alpha);
            break;
        }
        case ForceMode::VelocityChange:
            // As with linear velocity, the angular factor has to be applied here because a direct
            // write skips it.
            b->setAngularVelocity(b->getAngularVelocity() + bt(t) * bt(angularFactor_));
            break;
    }
}

void RigidBody::addRelativeTorque(const Vec3& t, ForceMode mode) {
    addTorque(gameObject().rotation() * t, mode);
}

void RigidBody::addForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
    btRigidBody* b = live(*this);
    if (!b || kinematic_) return;
    // Bullet expects the point as an offset from the centre of mass in world axes, not as a world
    // position. The turning effect comes from this lever arm; an offset of zero gives a pure push.
    btVector3 rel = bt(p) - b->getCenterOfMassPosition();
    if (mode == ForceMode::Impulse)
        b->applyImpulse(bt(f), rel);
    else
        b->applyForce(bt(f), rel);
}

void RigidBody::teleport(const Vec3& position, const Quat& rotation) {
    gameObject().setPosition(position);
    gameObject().setRotation(rotation);
    // Syncing at once puts the Bullet body at the new pose straight away. Its velocity is not
    // touched, so a moving body goes on moving from there.
    world().physics().sync();
}

// ---- Collider ---------------------------------------------------------------------------

Collider Collider::box(const Vec3& size, const Vec3& center) {
    Collider c;
    c.shape_ = Shape::Box;
    c.size_ = size;
    c.center_ = center;
    return c;
}

Collider Collider::sphere(double radius, const Vec3& center) {
    Collider c;
    c.shape_ = Shape::Sphere;
    c.radius_ = radius;
    c.center_ = center;
    return c;
}

Collider Collider::capsule(double radius, double height, int axis, const Vec3& center) {
    Collider c;
    c.shape_ = Shape::Capsule;
    c.radius_ = radius;
    c.height_ = height;
    // The axis is used as an index into the scale vector, so it is limited to 0 (x), 1 (y) or 2
    // (z).
    c.axis_ = std::clamp(axis, 0, 2);
    c.center_ = center;
    return c;
}

Collider Collider::heightfield(std::shared_ptr<const HeightfieldData> data) {
    Collider c;
    c.shape_ = Shape::Heightfield;
    c.heightfield_ = std::move(data);
    return c;
}

// Copies the settings but not impl_, so a clone shares no Bullet object with its source and gets
// its own when attached. Heightfield samples are shared through the shared_ptr, not duplicated.
Collider::Collider(const Collider& o)
    : ClonableComponent<Collider>(o),
      shape_(o.shape_),
      size_(o.size_),
      radius_(o.radius_),
      height_(o.height_),
      axis_(o.axis_),
      center_(o.center_),
      trigger_(o.trigger_),
      heightfield_(o.heightfield_) {}

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::setTrigger(bool on) {
    // Without this early return, setting the same value again would drop the stored overlaps and
    // make them count as newly entered.
    if (trigger_ == on) return;
    // Removal comes before the flag changes because the two kinds live in different places: a
    // solid collider may be a child of a body's compound, a trigger has its own object.
    // colliderChanged then registers it again for sync to build in the new form.
    if (impl_) world().physics().removeCollider(*this);
    trigger_ = on;
    if (impl_) world().physics().colliderChanged(*this);
}

void Collider::setRadius(double radius) {
    if (radius_ == radius) return;
    if (impl_) world().physics().removeCollider(*this);
    radius_ = radius;
    if (impl_) world().physics().colliderChanged(*this);
}

// The nearest body wins, starting at the collider's own object and going up. The body counts even
// if disabled, so its solid colliders are out of the world with it instead of turning static.
RigidBody* Collider::attachedBody() const {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* b = o->get<RigidBody>()) return b;
    return nullptr;
}

void Collider::attached() {
    impl_ = std::make_unique<Impl>();
    impl_->owner.collider = this;
    world().physics().colliderChanged(*this);
}

void Collider::detached() {
    if (impl_) world().physics().removeCollider(*this);
    impl_.reset();
}

void Collider::activationChanged(bool) {
    if (impl_) world().physics().colliderChanged(*this);
}

void Collider::enabledChanged() {
    if (impl_) world().physics().colliderChanged(*this);
}

// ---- PhysicsWorld -----------------------------------------------------------------------

namespace {

bool shownAndEnabled(const Component& c) {
    const GameObject& o = c.gameObject();
    return c.enabled() && !o.destroyed() && !o.dormant() && o.activeInHierarchy();
}

// The Bullet shape of a collider with the object's scale applied, and the offset of the
// shape's own origin in the collider's frame.
std::unique_ptr<btCollisionShape> makeShape(const Collider& c, Vec3& offset) {
    // The scale is made positive because Bullet extents cannot be negative. It is read only when a
    // shape is built, and sync compares just position and rotation, so a changed scale takes
    // effect at the next rebuild.
    Vec3 s = glm::abs(c.gameObject().lossyScale());
    offset = c.center() * s;
    switch (c.shape()) {
        case Collider::Shape::Box:
            // Bullet wants half extents: a size of 2 at scale 3 gives 3.
            return std::make_unique<btBoxShape>(bt(c.size() * s * 0.5));
        case Collider::Shape::Sphere:
            return std::make_unique<btSphereShape>(c.radius() * std::max({s.x, s.y, s.z}));
        case Collider::Shape::Capsule: {
            double r = c.radius() * std::max({s.x, s.y, s.z});
            // Bullet's capsule height is the distance between the centres of its end spheres,
            // while ours is the full length. Radius 0.5 and height 2 give 1; a length shorter than
            // the diameter gives 0, which is a sphere.
            double h = std::max(0.0, c.height() * s[c.axis()] - 2 * r);
            if (c.axis() == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (c.axis() == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
        case Collider::Shape::Heightfield: {
            auto& d = c.heightfieldData();
            // A field needs at least one cell and a sample for each grid point. The cast makes the
            // product size_t, so a large grid cannot overflow int. A null result leaves the
            // collider out of the world.
            if (!d || d->columns < 2 || d->rows < 2 ||
                d->heights.size() < static_cast<size_t>(d->columns) * d->rows)
                return nullptr;
            auto [lo, hi] = std::minmax_element(d->heights.begin(), d->heights.end());
            double minH = *lo, maxH = *hi;
            // A flat field would have bounds of zero height, so they are made slightly thicker.
            if (maxH - minH < 1e-3) maxH = minH + 1e-3;
            auto shape = std::make_unique<btHeightfieldTerrainShape>(
                d->columns, d->rows, d->heights.data(), minH, maxH, 1, false);
            // Bullet's field has a spacing of one unit per sample and does not copy the heights;
            // the collider's shared_ptr keeps them alive. With 5 columns and a cell size of 2, the
            // x offset set below is 4 * 2 * 0.5 = 4.
            shape->setLocalScaling(btVector3(d->cellSize * s.x, s.y, d->cellSize * s.z));
            // Bullet centres the field on its bounds; our origin is the first sample.
            offset = Vec3((d->columns - 1) * d->cellSize * s.x * 0.5, (minH + maxH) * 0.5 * s.y,
                          (d->rows - 1) * d->cellSize * s.z * 0.5);
            return shape;
        }
    }
    return nullptr;
}

btTransform toBt(const Vec3& p, const Quat& q) {
    return btTransform(bt(q), bt(p));
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(bt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave first; drop whatever is still registered.
    for (auto* b : impl_->bodies)
        if (b->impl() && b->impl()->inWorld) impl_->world.removeRigidBody(b->impl()->body.get());
    for (auto* c : impl_->colliders)
        if (c->impl() && c->impl()->inWorld)
            impl_->world.removeCollisionObject(c->impl()->object.get());
}

btDiscreteDynamicsWorld* PhysicsWorld::bullet() const {
    return &impl_->world;
}

// Counts only bodies in the Bullet world as of the last sync; hidden ones and those not built yet
// are left out.
int PhysicsWorld::bodyCount() const {
    return static_cast<int>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(),
                                          [](RigidBody* b) { return b->impl()->inWorld; }));
}

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    impl_->world.setGravity(bt(g));
    // Bodies carry their own gravity and ignore the world's, so each must be rebuilt to pick up
    // the new value.
    for (auto* b : impl_->bodies) b->impl()->dirty = true;
    impl_->anyDirty = true;
}

void PhysicsWorld::bodyChanged(RigidBody& body) {
    if (std::find(impl_->bodies.begin(), impl_->bodies.end(), &body) == impl_->bodies.end())
        impl_->bodies.push_back(&body);
    // Nothing is rebuilt here, so a run of setters costs one rebuild at the next sync.
    body.impl()->dirty = true;
    // Colliders below it may have stood alone until now.
    for (auto* c : impl_->colliders)
        if (c->impl()->inWorld && c->attachedBody() == &body) c->impl()->dirty = true;
    impl_->anyDirty = true;
}

void PhysicsWorld::colliderChanged(Collider& c) {
    if (std::find(impl_->colliders.begin(), impl_->colliders.end(), &c) == impl_->colliders.end())
        impl_->colliders.push_back(&c);
    c.impl()->dirty = true;
    // A solid collider is part of its body's compound, so a change to it also means rebuilding the
    // body's shape and inertia.
    if (RigidBody* b = c.attachedBody(); b && b->impl()) b->impl()->dirty = true;
    impl_->anyDirty = true;
}

void PhysicsWorld::removeBody(RigidBody& body) {
    auto* bi = body.impl();
    if (bi && bi->inWorld) {
        impl_->forget(bi->body.get());
        impl_->world.removeRigidBody(bi->body.get());
        bi->inWorld = false;
    }
    // The body leaves the list before Impl goes away, since sync and step read impl() of each
    // listed body without a null check.
    std::erase(impl_->bodies, &body);
    // Its colliders stand alone now (or go, if they are being destroyed with it).
    if (bi)
        for (auto* c : bi->children)
            if (c && c->impl()) c->impl()->dirty = true;
    // Clearing a single dirty flag is not enough: sync skips all rebuilding unless this is set.
    impl_->anyDirty = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
    auto* ci = c.impl();
    if (ci && ci->inWorld) {
        impl_->forget(ci->object.get());
        impl_->world.removeCollisionObject(ci->object.get());
        ci->inWorld = false;
    }
    std::erase(impl_->colliders, &c);
    for (auto* b : impl_->bodies) {
        auto& ch = b->impl()->children;
        if (std::find(ch.begin(), ch.end(), &c) == ch.end()) continue;
        // Keep the child indices of the live compound valid until the rebuild.
        std::replace(ch.begin(), ch.end(), &c, static_cast<Collider*>(nullptr));
        b->impl()->dirty = true;
    }
    impl_->anyDirty = true;
}

void PhysicsWorld::sync() {
    auto& w = impl_->world;
    if (impl_->anyDirty) {
        // The collider pass must come before the body pass: it takes colliders that now belong to
        // a body out of the world, so they do not collide both alone and as part of the compound.
        impl_->anyDirty = false;
        // Static colliders and triggers: their own collision objects.
        for (auto* c : impl_->colliders) {
            auto* ci = c->impl();
            if (!ci->dirty) continue;
            ci->dirty = false;
            if (ci->inWorld) {
                impl_->forget(ci->object.get());
                w.removeCollisionObject(ci->object.get());
                ci->inWorld = false;
            }
            RigidBody* body = c->attachedBody();
            // Triggers keep their own object even under a body. A body without Impl is being
            // detached, so its colliders are treated as standing alone.
            bool standalone = c->isTrigger() || !body || !body->impl();
            if (!standalone || !shownAndEnabled(*c)) continue;
            ci->shape = makeShape(*c, ci->shapeOffset);
            if (!ci->shape) continue;
            ci->object = std::make_unique<btCollisionObject>();
            ci->object->setCollisionShape(ci->shape.get());
            ci->object->setUserPointer(&ci->owner);
            // Static colliders and triggers do not pair: the static mask has kTrigger, but the
            // trigger mask lacks kStatic. Triggers do not pair with each other either.
            int group = kStatic, mask = kDynamic | kKinematic | kTrigger;
            if (c->isTrigger()) {
                // No contact response lets bodies pass through while Bullet still finds contact
                // points, which step turns into trigger events. The same flag makes raycasts skip
                // triggers.
                ci->object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                              btCollisionObject::CF_KINEMATIC_OBJECT);
                group = kTrigger;
                mask = kDynamic | kKinematic;
            } else {
                ci->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            }
            ci->object->setActivationState(DISABLE_DEACTIVATION);
            ci->writtenPosition = c->gameObject().position();
            ci->writtenRotation = c->gameObject().rotation();
            ci->object->setWorldTransform(toBt(
                ci->writtenPosition + ci->writtenRotation * ci->shapeOffset, ci->writtenRotation));
            w.addCollisionObject(ci->object.get(), group, mask);
            ci->inWorld = true;
        }
        // Bodies: a compound of every shown collider at or below the body's object.
        for (auto* b : impl_->bodies) {
            auto* bi = b->impl();
            if (!bi->dirty) continue;
            bi->dirty = false;
            // A rebuild must not stop a moving body, so its velocity is carried over. A body
            // coming back after being hidden takes the pending one, which step refreshes for
            // dynamic bodies.
            Vec3 keepV = b->pendingVelocity_, keepW = b->pendingAngularVelocity_;
            if (bi->inWorld) {
                keepV = vec(bi->body->getLinearVelocity());
                keepW = vec(bi->body->getAngularVelocity());
                impl_->forget(bi->body.get());
                w.removeRigidBody(bi->body.get());
                bi->inWorld = false;
            }
            if (!shownAndEnabled(*b)) continue;
            GameObject& owner = b->gameObject();
            auto compound = std::make_unique<btCompoundShape>(true, 4);
            std::vector<Collider*> children;
            Vec3 inertia(0);
            double volume = 0;
            std::vector<std::pair<Collider*, double>> volumes;
            // Child shapes are placed in the body's frame, so the body's rotation is undone: an
            // unrotated body at x = 10 with a collider at x = 12 gives a child offset of 2.
            Quat invRot = glm::inverse(owner.rotation());
            Vec3 ownerPos = owner.position();
            for (auto* c : impl_->colliders) {
                if (c->isTrigger() || c->attachedBody() != b || !shownAndEnabled(*c)) continue;
                auto* ci = c->impl();
                // Replacing the shape is possible because the old Bullet body has already left the
                // world above.
                ci->shape = makeShape(*c, ci->shapeOffset);
                if (!ci->shape) continue;
                GameObject& co = c->gameObject();
                Quat rel = glm::normalize(invRot * co.rotation());
                Vec3 relPos = invRot * (co.position() - ownerPos) + rel * ci->shapeOffset;
                compound->addChildShape(toBt(relPos, rel), ci->shape.get());
                // Added only together with a compound child, so list index and child index agree.
                // Contacts and raycasts rely on this to find the collider that was hit.
                children.push_back(c);
                btVector3 mn, mx;
                ci->shape->getAabb(btTransform::getIdentity(), mn, mx);
                btVector3 ext = mx - mn;
                // The volume is that of the bounding box, an estimate for round shapes. The lower
                // limit keeps the total above zero for the division below.
                double v = std::max(1e-9, double(ext.x() * ext.y() * ext.z()));
                volumes.push_back({c, v});
                volume += v;
            }
            // Inertia from the colliders: each one's share of the mass by volume, about
            // the body's origin (the centre of mass), parallel-axis terms included.
            for (std::size_t i = 0; i < children.size(); ++i) {
                // Boxes of volume 1 and 3 on a body of mass 8 get 2 and 6. The first one, placed
                // at x = 1, then adds 2 * 1 * 1 = 2 to the y and z inertia and nothing to x.
                double m = b->mass_ * volumes[i].second / volume;
                btVector3 local;
                compound->getChildShape(static_cast<int>(i))->calculateLocalInertia(m, local);
                btVector3 p = compound->getChildTransform(static_cast<int>(i)).getOrigin();
                inertia += Vec3(local.x() + m * (p.y() * p.y() + p.z() * p.z()),
                                local.y() + m * (p.x() * p.x() + p.z() * p.z()),
                                local.z() + m * (p.x() * p.x() + p.y() * p.y()));
            }
            if (children.empty()) {
                // A body with no collider still moves; give it a small sphere's inertia.
                inertia = Vec3(0.4 * b->mass_ * 0.25);
            }
            if (b->inertiaOverride_) inertia = *b->inertiaOverride_;
            bi->compound = std::move(compound);
            bi->children = std::move(children);
            // Bullet takes mass zero as the sign of a body that forces do not move, so a kinematic
            // body gets that while mass_ keeps the set value for when it becomes dynamic again.
            double mass = b->kinematic_ ? 0.0 : b->mass_;
            btRigidBody::btRigidBodyConstructionInfo info(
                mass, nullptr, bi->compound.get(),
                b->kinematic_ ? btVector3(0, 0, 0) : bt(inertia));
            // Bullet's damping is off because step applies drag itself; using both would slow
            // bodies twice.
            info.m_linearDamping = 0;
            info.m_angularDamping = 0;
            info.m_friction = 0.5;
            info.m_restitution = 0.0;
            bi->writtenPosition = ownerPos;
            bi->writtenRotation = owner.rotation();
            info.m_startWorldTransform = toBt(ownerPos, owner.rotation());
            bi->body = std::make_unique<btRigidBody>(info);
            bi->body->setUserPointer(&bi->owner);
            // Bodies never fall asleep, so forces and velocities from scripts act without waking
            // them first.
            bi->body->setActivationState(DISABLE_DEACTIVATION);
            // Set before addRigidBody, which would otherwise give a dynamic body the world's
            // gravity and override useGravity_.
            bi->body->setFlags(bi->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            int group = kDynamic, mask = kDynamic | kStatic | kKinematic | kTrigger;
            if (b->kinematic_) {
                bi->body->setCollisionFlags(bi->body->getCollisionFlags() |
                                            btCollisionObject::CF_KINEMATIC_OBJECT);
                // The kinematic mask leaves out kKinematic, so two kinematic bodies do not pair
                // with each other.
                group = kKinematic;
                mask = kDynamic | kStatic | kTrigger;
            }
            w.addRigidBody(bi->body.get(), group, mask);
            bi->body->setGravity(b->useGravity_ && !b->kinematic_ ? bt(gravity_)
                                                                  : btVector3(0, 0, 0));
            bi->body->setAngularFactor(bt(b->angularFactor_));
            bi->body->setLinearFactor(bt(b->linearFactor_));
            if (!b->kinematic_) {
                bi->body->setLinearVelocity(bt(keepV));
                bi->body->setAngularVelocity(bt(keepW));
            }
            bi->inWorld = true;
        }
    }
    // Objects moved by scripts since the last step: move their Bullet counterparts.
    for (auto* b : impl_->bodies) {
        auto* bi = b->impl();
        if (!bi->inWorld) continue;
        GameObject& o = b->gameObject();
        Vec3 p = o.position();
        Quat q = o.rotation();
        if (!allFinite(p) || !allFinite(q)) {
            putBack(*b, "a script");
            continue;
        }
        // The exact comparison is intended: an object nobody moved still returns the stored value,
        // and then Bullet's pose stays as it is.
        if (p != bi->writtenPosition || q != bi->writtenRotation) {
            btTransform t = toBt(p, q);
            bi->body->setWorldTransform(t);
            // The interpolation pose is set as well so that Bullet does not read the jump as
            // motion between two poses.
            bi->body->setInterpolationWorldTransform(t);
            bi->writtenPosition = p;
            bi->writtenRotation = q;
            // Raycasts find candidates by their bounds. Without this, a query before the next step
            // would still look for the body at its old place.
            w.updateSingleAabb(bi->body.get());
        }
    }
    // Triggers under a body follow it here: step moves the object, and the trigger's own collision
    // object catches up at the next sync.
    for (auto* c : impl_->colliders) {
        auto* ci = c->impl();
        if (!ci->inWorld) continue;
        GameObject& o = c->gameObject();
        Vec3 p = o.position();
        Quat q = o.rotation();
        if (p != ci->writtenPosition || q != ci->writtenRotation) {
            ci->object->setWorldTransform(toBt(p + q * ci->shapeOffset, q));
            ci->writtenPosition = p;
            ci->writtenRotation = q;
            w.updateSingleAabb(ci->object.get());
        }
    }
}

// A body that physics (or a script) has sent to a position that is no number goes back to its
// last finite one, at rest: one NaN would otherwise spread to everything it touches.
void PhysicsWorld::putBack(RigidBody& b, const char* by) {
    auto* bi = b.impl();
    GameObject& o = b.gameObject();
    o.setPosition(bi->writtenPosition);
    o.setRotation(bi->writtenRotation);
    btTransform t = toBt(bi->writtenPosition, bi->writtenRotation);
    bi->body->setWorldTransform(t);
    bi->body->setInterpolationWorldTransform(t);
    bi->body->setLinearVelocity(btVector3(0, 0, 0));
    bi->body->setAngularVelocity(btVector3(0, 0, 0));
    // The pending velocities are cleared too, or a later rebuild could bring back a value that is
    // not finite.
    b.pendingVelocity_ = Vec3(0);
    b.pendingAngularVelocity_ = Vec3(0);
    if (!bi->toldNotFinite) {
        bi->toldNotFinite = true;
        std::fprintf(stderr,
                     "tinfish: %s gave %s a position that is not a number; put back at %g %g %g\n",
                     by, o.name().c_str(), bi->writtenPosition.x, bi->writtenPosition.y,
                     bi->writtenPosition.z);
    }
}

void PhysicsWorld::step(double dt, std::vector<ContactEvent>& contacts,
                        std::vector<TriggerEvent>& triggers) {
    sync();
    auto& w = impl_->world;
    for (auto* b : impl_->bodies) {
        auto* bi = b->impl();
        if (!bi->inWorld || b->kinematic_) continue;
        // Drag removes a share of the velocity each step: drag 2 with dt 0.02 keeps 0.96 of it.
        // The limit at zero stops a large drag, such as 100 with that dt, from reversing the
        // motion.
        double k = std::max(0.0, 1.0 - b->drag_ * dt);
        double ka = std::max(0.0, 1.0 - b->angularDrag_ * dt);
        bi->body->setLinearVelocity(bi->body->getLinearVelocity() * k);
        bi->body->setAngularVelocity(bi->body->getAngularVelocity() * ka);
    }
    // One step of exactly dt: no sub-stepping, no interpolation.
    w.stepSimulation(dt, 0, dt);

    for (auto* b : impl_->bodies) {
        auto* bi = b->impl();
        // Kinematic bodies are moved by their objects, so nothing is written back for them.
        if (!bi->inWorld || b->kinematic_) continue;
        const btTransform& t = bi->body->getWorldTransform();
        GameObject& o = b->gameObject();
        if (!allFinite(vec(t.getOrigin())) || !allFinite(quat(t.getRotation())) ||
            !allFinite(vec(bi->body->getLinearVelocity()))) {
            putBack(*b, "physics");
            continue;
        }
        o.setPosition(vec(t.getOrigin()));
        o.setRotation(quat(t.getRotation()));
        // Read back from the object rather than taken from Bullet, since rounding in the object's
        // transform could differ and the next sync would take that for a script's move.
        bi->writtenPosition = o.position();
        bi->writtenRotation = o.rotation();
        b->pendingVelocity_ = vec(bi->body->getLinearVelocity());
        b->pendingAngularVelocity_ = vec(bi->body->getAngularVelocity());
    }

    // Pairs touching now: a pair counts while its manifold holds any contact point.
    std::set<std::pair<const btCollisionObject*, const btCollisionObject*>> touching, overlapping;
    struct Found {
        const btCollisionObject* a;
        const btCollisionObject* b;
        int indexA, indexB;
        Vec3 point, normalOnB;
    };
    std::vector<Found> found;
    int n = impl_->dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = impl_->dispatcher.getManifoldByIndexInternal(i);
        // A manifold without points only means that the bounds overlap, not that the shapes touch.
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        const btManifoldPoint& pt = m->getContactPoint(0);
        found.push_back({a, b, pt.m_index0, pt.m_index1, vec(pt.getPositionWorldOnB()),
                         vec(pt.m_normalWorldOnB)});
    }
    // Turns a Bullet object and child index into our collider. Without a usable index, a body with
    // a single collider is still unambiguous; otherwise the result is null and the contact is
    // skipped.
    auto colliderOf = [](const btCollisionObject* o, int index) -> Collider* {
        auto* owner = static_cast<PhysicsOwner*>(o->getUserPointer());
        if (!owner) return nullptr;
        if (owner->collider) return owner->collider;
        if (!owner->body || !owner->body->impl()) return nullptr;
        auto& ch = owner->body->impl()->children;
        if (index >= 0 && index < static_cast<int>(ch.size()))
            return ch[static_cast<size_t>(index)];
        return ch.size() == 1 ? ch.front() : nullptr;
    };
    for (auto& f : found) {
        Collider* ca = colliderOf(f.a, f.indexA);
        Collider* cb = colliderOf(f.b, f.indexB);
        if (!ca || !cb) continue;
        auto key = f.a < f.b ? std::make_pair(f.a, f.b) : std::make_pair(f.b, f.a);
        bool trigger = ca->isTrigger() || cb->isTrigger();
        if (trigger) {
            // A trigger does not react to its own body's colliders. The first test is needed
            // because two colliders without a body both return null and would compare equal.
            if (ca->attachedBody() && ca->attachedBody() == cb->attachedBody()) continue;
            // One pair can have several manifolds, as when two colliders of a body touch the same
            // object; only the first one makes an event.
            if (!overlapping.insert(key).second) continue;
            // Overlaps are reported on each step they last, with entered true only on the first.
            // Solid contacts below are reported only when they begin.
            bool entered = !impl_->overlapping.count(key);
            if (ca->isTrigger()) triggers.push_back({ca, cb, entered});
            if (cb->isTrigger()) triggers.push_back({cb, ca, entered});
        } else {
            if (!touching.insert(key).second) continue;
            if (!impl_->touching.count(key)) contacts.push_back({ca, cb, f.point, f.normalOnB});
        }
    }
    // Replacing the sets, rather than adding to them, is what lets a pair that separated count as
    // new when it meets again.
    impl_->touching = std::move(touching);
    impl_->overlapping = std::move(overlapping);
}

namespace {

struct ClosestVisible : btCollisionWorld::ClosestRayResultCallback {
    ClosestVisible(const btVector3& from, const btVector3& to, const GameObject* ignore)
        : ClosestRayResultCallback(from, to), ignore(ignore) {}
    const GameObject* ignore;
    int childIndex = -1;

    // For a body this is the body's object, not the child that holds the collider. Ignoring just
    // such a child therefore does not hide the body from the ray.
    static GameObject* objectOf(const btCollisionObject* o) {
        auto* owner = static_cast<PhysicsOwner*>(o->getUserPointer());
        if (!owner) return nullptr;
        if (owner->body) return &owner->body->gameObject();
        if (owner->collider) return &owner->collider->gameObject();
        return nullptr;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        if (ignore) {
            GameObject* go = objectOf(o);
            if (go && (go == ignore || ignore->isAncestorOf(*go))) return false;
        }
        // The base test uses Bullet's default ray group, 1, which equals kDynamic. Rays see our
        // objects only because each mask used in sync contains that bit.
        return ClosestRayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // A ray that starts inside a collider does not see that collider.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        // For a compound, Bullet passes the child index in m_triangleIndex. Each closer hit
        // overwrites it, so the last value belongs to the closest one.
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction,
                                                double maxDistance, const GameObject* ignore) {
    double len = glm::length(direction);
    // A direction of no length cannot be normalised, and a range of zero or less finds nothing.
    if (len < 1e-12 || maxDistance <= 0) return std::nullopt;
    // Makes moves and changes since the last step visible to the ray.
    sync();
    Vec3 dir = direction / len;
    btVector3 from = bt(origin), to = bt(origin + dir * maxDistance);
    ClosestVisible cb(from, to, ignore);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    RaycastHit hit;
    // The ray runs maxDistance units along a unit vector, so the fraction scales directly: 0.2 of
    // a range of 50 is 10, whatever the length of direction.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.point = vec(cb.m_hitPointWorld);
    hit.normal = vec(cb.m_hitNormalWorld);
    auto* owner = static_cast<PhysicsOwner*>(cb.m_collisionObject->getUserPointer());
    if (owner && owner->collider) {
        hit.collider = owner->collider;
        hit.gameObject = &owner->collider->gameObject();
    } else if (owner && owner->body) {
        hit.gameObject = &owner->body->gameObject();
        auto& ch = owner->body->impl()->children;
        int i = cb.childIndex;
        // Without a usable child index the body's first collider stands in, so the collider can be
        // approximate, or null, while the object is still right.
        hit.collider = (i >= 0 && i < static_cast<int>(ch.size())) ? ch[static_cast<size_t>(i)]
                                                                   : (ch.empty() ? nullptr : ch[0]);
    }
    if (!hit.gameObject) return std::nullopt;
    hit.tag = hit.gameObject->tag();
    return hit;
}

}  // namespace tf
