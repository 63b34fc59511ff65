#pragma once
// The sea map's class-level fields that the helm and the missions read ("MapWay.radiusTask").
// Each line is one field: type, name, program-start value.
#include "engine/shared_fields.hpp"

namespace tf {

// clang-format off
#define TF_MAP_WAY_FIELDS(X)                                                                      \
    X(bool, mapMode, false)              /* the sea map is open */                                \
    X(float, radiusTask, 2000.0f)        /* radius of the mission area, scene units */
// clang-format on

struct MapWayFields {
    static constexpr const char* kFieldsOwner = "MapWay";
    TF_MAP_WAY_FIELDS(TF_DECLARE_SHARED_FIELD)
    static void registerFields() { TF_MAP_WAY_FIELDS(TF_REGISTER_SHARED_FIELD) }
};

}  // namespace tf
