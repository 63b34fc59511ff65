/*
 * Ties components to their owner's world, and lets an ObjectRef hold an object by id rather than
 * by a pointer that could dangle.
 */
#include "engine/component.hpp"

#include "engine/game_object.hpp"
#include "engine/object_ref.hpp"
#include "engine/world.hpp"

namespace tf {

World& Component::world() const {
    return owner_->world();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_) enabledChanged();
}

ObjectRef::ObjectRef(GameObject* object) {
    if (object && !object->destroyed()) {
        world_ = &object->world();
        worldSerial_ = world_->serial();
        id_ = object->id();
    }
}

GameObject* ObjectRef::get() const {
    // The world is checked before it is dereferenced, by serial as well as address.
    if (!world_ || !World::alive(world_, worldSerial_)) return nullptr;
    return world_->byId(id_);
}

}  // namespace tf
