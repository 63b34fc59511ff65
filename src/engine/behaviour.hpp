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
// delayed calls and the console call them by name. C++ calls C++ through types; the names a
// script itself calls by (its delayed calls, and operations of scripts still to be built) are
// OperationNames declared at namespace scope, so that a test can walk every one of them.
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

// The name of an operation the game calls by name from C++: a delayed call of a script's own
// operation, or an operation of a script still to be built. Declare each once at namespace
// scope (static storage) where it is called; every live one is listed by all(), which the
// binding test walks against the scene.
class OperationName {
  public:
    // Both names must outlive the program (string literals).
    OperationName(std::string_view className, std::string_view operation);
    ~OperationName();
    OperationName(const OperationName&) = delete;
    OperationName& operator=(const OperationName&) = delete;

    std::string_view className() const { return className_; }
    std::string_view operation() const { return operation_; }
    // For a name of a known class, whether its operation table has the name; null when the
    // class is known only by its name (a script still to be built, or above the caller).
    using TableLookup = bool (*)(std::string_view operation);
    TableLookup ownTable() const { return ownTable_; }

    static const std::vector<const OperationName*>& all();

  protected:
    OperationName(std::string_view className, std::string_view operation, TableLookup table)
        : OperationName(className, operation) {
        ownTable_ = table;
    }

  private:
    std::string_view className_, operation_;
    TableLookup ownTable_ = nullptr;
};

// A delayed call of one of T's own operations: `invoke(kOpenZX, 5.0)` in T's members.
template <class T>
class DelayedOperation : public OperationName {
  public:
    explicit DelayedOperation(std::string_view operation)
        : OperationName(T::kClassName, operation, &DelayedOperation::inTable) {}

  private:
    static bool inTable(std::string_view operation) {
        if constexpr (requires { T::operations(); }) {
            for (const auto& op : T::operations())
                if (op.name == operation) return true;
        }
        return false;
    }
};

class Behaviour : public Component {
  public:
    virtual std::string_view className() const = 0;
    // Runs the named public operation; false when the script has none of that name.
    virtual bool call(std::string_view operation) = 0;
    virtual std::vector<std::string_view> operationNames() const = 0;
    bool hasOperation(std::string_view operation) const;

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

    // Calls the named operation of the first script of its class in the world; false when
    // there is no such script or operation (an operation still to be built does nothing).
    bool callOn(const OperationName& name) const;

    // Shortcuts to the world's clock and random source.
    const Clock& time() const;
    Random& random() const;

    bool started() const { return started_; }

  protected:
    void detached() override;

    // Calls the named operation of this script after `delaySeconds` of game time. The call
    // is dropped if the object is destroyed first. Scripts call these through Script<T>'s
    // typed forms; the world keeps the call by name.
    void invokeNamed(std::string_view operation, double delaySeconds);
    void cancelNamed(std::string_view operation);
    bool isInvokingNamed(std::string_view operation) const;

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

    // Delayed calls of this script's own operations.
    void invoke(const DelayedOperation<T>& op, double delaySeconds) {
        this->invokeNamed(op.operation(), delaySeconds);
    }
    void cancelInvoke(const DelayedOperation<T>& op) { this->cancelNamed(op.operation()); }
    void cancelInvoke() { this->cancelNamed({}); }
    bool isInvoking(const DelayedOperation<T>& op) const {
        return this->isInvokingNamed(op.operation());
    }
};

}  // namespace tf
