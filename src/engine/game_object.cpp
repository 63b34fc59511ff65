/*
 * Keeps a tree of scene objects consistent while it is hidden, shown, re-parented or moved, and
 * derives world transforms from the stored local ones. World values are not cached: each query
 * walks up the parent chain, so a change to an ancestor shows at once in everything below it.
 * Edits to the active flag or the parent first take the effective state, make the change, then let
 * propagateActivation compare the two and notify the world. Root lists and component registration
 * belong to the world, so they are updated here in step with the object's own lists.
 */
#include "engine/game_object.hpp"

#include <algorithm>

#include "engine/world.hpp"

namespace tf {

GameObject::GameObject(World& world, std::uint64_t id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    // Taken before the flag changes, because propagateActivation detects a flip only by comparing
    // old and new effective state. Under a hidden parent both are false and no component is
    // notified.
    bool was = activeInHierarchy();
    active_ = active;
    propagateActivation(was);
}

// The same wasActive serves the whole subtree: a child whose own flag is set has exactly its
// parent's effective state, both before and after the edit.
void GameObject::propagateActivation(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive || destroyed_) return;
    for (auto& c : components_) world_->componentActivated(*c);
    for (auto* child : children_) {
        if (!child->active_) continue;  // stays hidden either way
        child->propagateActivation(wasActive);
    }
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Strict: an object is not its own ancestor, which is why setParent tests for itself separately.
bool GameObject::isAncestorOf(const GameObject& other) const {
    for (const GameObject* o = other.parent_; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

void GameObject::setParent(GameObject* parent, bool keepWorldTransform) {
    // Parenting to itself or to a descendant would close a loop, and the walks up the parent chain
    // would never end.
    if (parent == parent_ || parent == this || (parent && isAncestorOf(*parent))) return;
    // World values have to be read while the old parent is still in place; once parent_ changes
    // they would come out of the new chain.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool wasActive = activeInHierarchy();
    auto& roots = world_->roots_;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    parent_ = parent;
    // A dormant object left without a parent is kept out of the world's roots.
    if (parent_)
        parent_->children_.push_back(this);
    else if (!dormant_)
        roots.push_back(this);
    // The setters already convert through the new parent. Scale is divided per axis: a world scale
    // of 6 under a parent scale of 2 becomes a local 3, and an axis where the parent is 0 keeps
    // the world value.
    if (keepWorldTransform) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // Moving between a shown and a hidden parent flips the effective state although active_ itself
    // is unchanged.
    propagateActivation(wasActive);
}

GameObject* GameObject::child(std::string_view name) const {
    for (auto* c : children_)
        if (!c->destroyed_ && c->name_ == name) return c;
    return nullptr;
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* o = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "/a//b" finds the same object as "a/b". A path with no real
        // part gives null, not this object.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        o = o->child(part);
        if (!o) return nullptr;
    }
    return o == this ? nullptr : const_cast<GameObject*>(o);
}

// Scale applies first, then rotation, then translation; transformPoint does the same steps without
// building matrices.
Mat4 GameObject::localToWorld() const {
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 GameObject::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

void GameObject::setPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
}

Quat GameObject::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void GameObject::setRotation(const Quat& q) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void GameObject::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

// A plain per-axis product, so skew from a rotated child under an unevenly scaled parent is not
// represented.
Vec3 GameObject::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 GameObject::transformPoint(const Vec3& local) const {
    Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint from the root inwards: the recursion brings the point into the parent's
// space, then position, rotation and scale are removed in that order. An axis scaled to 0 is left
// undivided.
Vec3 GameObject::inverseTransformPoint(const Vec3& world) const {
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec3 unrotated = glm::inverse(localRotation_) * (p - localPosition_);
    auto safeDiv = [](double a, double b) { return b != 0 ? a / b : a; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void GameObject::translate(const Vec3& delta, Space space) {
    Vec3 d = space == Space::Self ? rotation() * delta : delta;
    setPosition(position() + d);
}

void GameObject::rotate(const Vec3& eulerDelta, Space space) {
    Quat q = quatFromEuler(eulerDelta);
    // Multiplying on the right turns about the object's own axes; the other branch multiplies on
    // the left, about the world's.
    if (space == Space::Self)
        localRotation_ = glm::normalize(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void GameObject::lookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    // With the target at the object's own position there is no direction to face, so the rotation
    // stays.
    if (glm::length(d) < 1e-12) return;
    setRotation(lookRotation(d, up));
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner and storage are set before registration, so the world receives a component that is
    // already in place.
    c.owner_ = this;
    components_.push_back(std::move(component));
    world_->registerComponent(c);
}

void GameObject::removeComponent(Component& c) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](auto& p) { return p.get() == &c; });
    if (it == components_.end()) return;
    world_->unregisterComponent(c);
    // Released at the end of the frame, so a caller inside the component survives.
    world_->retireComponent(std::move(*it));
    components_.erase(it);
}

}  // namespace tf
