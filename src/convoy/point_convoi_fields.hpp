#pragma once
// The route tables' class-level fields ("PointConvoi.arrayPointAll"): the hand-over table a
// convoy copies its route from at its creation, and the start index drawn with it. Each line is
// one field: type, name, program-start value.
#include "engine/shared_fields.hpp"

namespace tf {

// clang-format off
#define TF_POINT_CONVOI_FIELDS(X)                                                                 \
    X(int, numPoint, 11)                 /* points of every route */                              \
    X(int, numConv, 13)                  /* routes, and so convoys "1" .. "13" */                 \
    X(PointList, arrayPointAll, PointList(11, Vec3(0))) /* the route written last */             \
    X(int, numPointStart, 1)             /* start index drawn with it, 1 .. 9 */
// clang-format on

struct PointConvoiFields {
    static constexpr const char* kFieldsOwner = "PointConvoi";
    TF_POINT_CONVOI_FIELDS(TF_DECLARE_SHARED_FIELD)
    static void registerFields() { TF_POINT_CONVOI_FIELDS(TF_REGISTER_SHARED_FIELD) }
};

}  // namespace tf
