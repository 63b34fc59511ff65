#pragma once
// Something attached to a scene object: a script, a body, a collider, a renderer, a sound.
#include <memory>

namespace tf {

class GameObject;
class World;

class Component {
  public:
    virtual ~Component() = default;
    GameObject& gameObject() const { return *owner_; }
    World& world() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // A copy for a clone of the object tree. Copies settings, not run-time state tied to
    // one world (bodies, playing voices); the engine re-attaches it to the copy.
    virtual std::unique_ptr<Component> clone() const = 0;

  protected:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;
    // Called once the component sits on its object (after the object joined the world).
    virtual void attached() {}
    // Called before the component is released (object destroyed or component removed).
    virtual void detached() {}
    virtual void enabledChanged() {}
    // The object became shown (true) or hidden (false) in the hierarchy.
    virtual void activationChanged(bool /*active*/) {}

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
};

// Supplies clone() through the copy constructor.
template <class Derived, class Base = Component>
class ClonableComponent : public Base {
  public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace tf
