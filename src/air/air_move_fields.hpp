#pragma once
// The aircraft's one class-level field ("AirMove.angle"): the boat's angle off the nose of the
// aircraft that last looked, degrees. Each aircraft writes it and reads it back in the same
// step. Each line is one field: type, name, program-start value.
#include "engine/shared_fields.hpp"

namespace tf {

// clang-format off
#define TF_AIR_MOVE_FIELDS(X) \
    X(float, angle, 0.0f)
// clang-format on

struct AirMoveFields {
    static constexpr const char* kFieldsOwner = "AirMove";
    TF_AIR_MOVE_FIELDS(TF_DECLARE_SHARED_FIELD)
    static void registerFields() { TF_AIR_MOVE_FIELDS(TF_REGISTER_SHARED_FIELD) }
};

}  // namespace tf
