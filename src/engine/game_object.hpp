/*
 * Stores position, rotation and scale relative to the parent; world getters compute from them and
 * world setters convert back into them. An object owns its components but refers to its parent and
 * children by plain pointer, so the tree itself keeps no object alive. Construction is private and
 * left to World, a friend. Components enter through add, which passes them to attach for
 * registration, and are looked up by dynamic_cast, so asking for a base class also finds derived
 * ones.
 */
#pragma once
// A named scene object with a transform, a tag, an active flag, children and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace tf {

// The frame in which translate and rotate read their delta.
enum class Space { Self, World };

class GameObject {
  public:
    // The parent's child list, the children's parent pointers and each component's owner refer to
    // an object by address, so a copy would not be part of the tree.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::uint64_t id() const { return id_; }
    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // Shown or hidden. A hidden object and everything below it is not found by the world's
    // finds, receives no updates, and is neither simulated nor drawn.
    bool activeSelf() const { return active_; }
    // Needs the flag set on this object and on every ancestor, whereas activeSelf reads this
    // object's flag alone.
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool destroyed() const { return destroyed_; }
    // Part of a dormant template tree: never found, updated or drawn; only cloned.
    bool dormant() const { return dormant_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* root();
    // Null detaches the object from its parent. With keepWorldTransform the local values are
    // recomputed to hold its place in the world; without it they are kept, and the object shifts
    // into the new parent's frame. The current parent, the object itself and its descendants are
    // ignored.
    void setParent(GameObject* parent, bool keepWorldTransform = true);
    // A child by name, or a path below this object ("Per/Periscope"); finds hidden ones too.
    GameObject* find(std::string_view path) const;
    // Looks at direct children only and skips destroyed ones; among equal names the first in child
    // order wins.
    GameObject* child(std::string_view name) const;
    bool isAncestorOf(const GameObject& other) const;

    // Transform, local to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) { localPosition_ = p; }
    const Quat& localRotation() const { return localRotation_; }
    // Normalised on the way in, since a quaternion that is not of unit length would distort the
    // points it rotates.
    void setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& e) { localRotation_ = quatFromEuler(e); }

    // Transform in the world.
    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& e) { setRotation(quatFromEuler(e)); }
    void setPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 lossyScale() const;
    Mat4 localToWorld() const;
    // Needs a non-zero scale on every axis up the chain, as a flattened matrix has no inverse.
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

    // Axes of the object in the world.
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 back() const { return -forward(); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 down() const { return -up(); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 left() const { return -right(); }

    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    // Applies rotation only, so position and scale have no effect and the length is kept.
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const {
        return glm::inverse(rotation()) * world;
    }
    void translate(const Vec3& delta, Space space = Space::Self);
    void rotate(const Vec3& eulerDelta, Space space = Space::Self);
    void lookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

    // Components.
    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move, which empties the pointer; the component itself stays at the same
        // address.
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    // Returns the first match in the order of attachment, or null.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // On this object or below it, shown objects only unless includeHidden.
    template <class T>
    T* getInChildren(bool includeHidden = false) const {
        // The starting object is searched whatever its own flag says; includeHidden only governs
        // which children are entered. The search goes depth first, so a match deep under the first
        // child comes before the second child itself.
        if (auto* t = get<T>()) return t;
        for (auto* c : children_) {
            if (!includeHidden && !c->activeSelf()) continue;
            if (auto* t = c->getInChildren<T>(includeHidden)) return t;
        }
        return nullptr;
    }
    // Appends to out without clearing it, so results of several calls can be gathered in one list.
    template <class T>
    void getAllInChildren(std::vector<T*>& out, bool includeHidden = false) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* c : children_)
            if (includeHidden || c->activeSelf()) c->getAllInChildren<T>(out, includeHidden);
    }
    // Starts with this object, then climbs; hidden objects count too.
    template <class T>
    T* getInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void removeComponent(Component& c);

  private:
    friend class World;
    GameObject(World& world, std::uint64_t id, std::string name);
    // Kept out of the add template, so this header needs no definition of World.
    void attach(std::unique_ptr<Component> component);
    void propagateActivation(bool wasActive);

    // Set from a reference in the constructor and not owned.
    World* world_;
    std::uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroyed_ = false;
    bool dormant_ = false;
    GameObject* parent_ = nullptr;
    // Not owned; setParent edits this list and the child's parent_ together, and the two must
    // agree.
    std::vector<GameObject*> children_;
    Vec3 localPosition_{0, 0, 0};
    // The identity rotation, with w first.
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tf
