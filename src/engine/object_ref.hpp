#pragma once
// A reference to a scene object that reads empty once the object is destroyed, or once its
// world is gone (a class-level field may outlive the world it was set in), so a script holding
// it can never touch a released object.
#include <cstdint>

namespace tf {

class GameObject;
class World;

class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(GameObject* object);  // NOLINT: implicit, like a pointer
    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    std::uint64_t id() const { return id_; }
    bool operator==(const ObjectRef& o) const {
        return id_ == o.id_ && world_ == o.world_ && worldSerial_ == o.worldSerial_;
    }

  private:
    World* world_ = nullptr;
    std::uint64_t worldSerial_ = 0;
    std::uint64_t id_ = 0;
};

}  // namespace tf
