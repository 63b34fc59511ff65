#pragma once
// The convoys' class-level field ("ConvoyScript.targetName"): the path of the station point of
// the ship being created now, written just before the convoy creates it and read by the ship
// while it is being created. Each line is one field: type, name, program-start value.
#include <string>

#include "engine/shared_fields.hpp"

namespace tf {

// clang-format off
#define TF_CONVOY_SCRIPT_FIELDS(X)                                                                \
    X(std::string, targetName, std::string()) /* e.g. "7/target_3" for ship 3 of convoy 7 */
// clang-format on

struct ConvoyScriptFields {
    static constexpr const char* kFieldsOwner = "ConvoyScript";
    TF_CONVOY_SCRIPT_FIELDS(TF_DECLARE_SHARED_FIELD)
    static void registerFields() { TF_CONVOY_SCRIPT_FIELDS(TF_REGISTER_SHARED_FIELD) }
};

}  // namespace tf
