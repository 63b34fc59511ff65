#pragma once
// The base of every game script. The world calls it at fixed moments:
//   awake          when it is created (for a template clone: once the whole tree is placed)
//   start          before its first update or physics step
//   fixedUpdate    each physics step (0.02 s of game time)
//   update         each frame
//   onCollisionEnter, onParticleCollision, onTriggerEnter, onTriggerStay   after a step
//   onGui          each frame, to draw the immediate-mode overlay
//   onDestroy      when its object is destroyed
// A script names its public operations once (see Script<T>), so buttons, key bindings,
// delayed calls and the console call them by name.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace tf {

class Collider;
class GameObject;
class ImmediateGui;
struct Clock;
class Random;

struct Collision {
    GameObject* gameObject = nullptr;  // the other body's object (or the static collider's)
    Collider* collider = nullptr;      // the other collider that touched
    std::string tag;                   // the other body's tag
    Vec3 point{0};                     // a contact point in the world
    Vec3 normal{0};                    // contact normal, pointing from the other body to us
    Vec3 relativeVelocity{0};          // our velocity minus the other's
};

class Behaviour : public Component {
public:
    virtual std::string_view className() const = 0;
    // Runs the named public operation; false when the script has none of that name.
    virtual bool call(std::string_view operation) = 0;
    virtual std::vector<std::string_view> operationNames() const = 0;

    virtual void awake() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onParticleCollision(GameObject& /*emitterObject*/) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onGui(ImmediateGui&) {}
    virtual void onDestroy() {}

    // Calls the named operation of this script after `delaySeconds` of game time. The call
    // is dropped if the object is destroyed first.
    void invoke(std::string_view operation, double delaySeconds);
    void cancelInvoke(std::string_view operation = {});
    bool isInvoking(std::string_view operation) const;

    // Shortcuts to the world's clock and random source.
    const Clock& time() const;
    Random& random() const;

    bool started() const { return started_; }

protected:
    void detached() override;

private:
    friend class World;
    bool awoken_ = false;
    bool started_ = false;
};

template <class T>
struct Operation {
    std::string_view name;
    void (T::*function)();
};

// A game script class T declares
//   static constexpr std::string_view kClassName = "ButtonManager";
//   static std::span<const tf::Operation<ButtonManager>> operations();   (optional)
template <class T>
class Script : public ClonableComponent<T, Behaviour> {
public:
    std::string_view className() const override { return T::kClassName; }
    bool call(std::string_view operation) override {
        if constexpr (requires { T::operations(); }) {
            for (const auto& op : T::operations()) {
                if (op.name == operation) {
                    (static_cast<T*>(this)->*op.function)();
                    return true;
                }
            }
        }
        return false;
    }
    std::vector<std::string_view> operationNames() const override {
        std::vector<std::string_view> names;
        if constexpr (requires { T::operations(); }) {
            for (const auto& op : T::operations()) names.push_back(op.name);
        }
        return names;
    }
};

}  // namespace tf
