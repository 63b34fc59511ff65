#pragma once
// The fade request, the class-level field of `BlackImage` ("BlackImage.black"): false fades
// towards black, true back to clear. Each line is one field: type, name, program-start value.
// The declaration and the registration are both made from it. Other folders include this
// header, never the fade's.
#include "engine/shared_fields.hpp"

namespace tf {

// clang-format off
#define TF_BLACK_IMAGE_FIELDS(X) \
    X(bool, black, false)
// clang-format on

struct BlackImageFields {
    static constexpr const char* kFieldsOwner = "BlackImage";
    TF_BLACK_IMAGE_FIELDS(TF_DECLARE_SHARED_FIELD)
    // Registers the field with the console and the per-world reset.
    static void registerFields() { TF_BLACK_IMAGE_FIELDS(TF_REGISTER_SHARED_FIELD) }
};

}  // namespace tf
