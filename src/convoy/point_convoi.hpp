#pragma once
// The route tables on "ScriptObject". On request it writes one route into the hand-over table
// `arrayPointAll` (eleven points at the height `deptTarget`) and draws the start index; the
// convoy that asked copies the table at once and sails it on its own.
#include <span>
#include <string_view>

#include "convoy/convoy_routes.hpp"
#include "convoy/point_convoi_fields.hpp"
#include "engine/behaviour.hpp"

namespace tf {

class PointConvoi : public Script<PointConvoi>, public PointConvoiFields {
  public:
    static constexpr std::string_view kClassName = "PointConvoi";
    static std::span<const Operation<PointConvoi>> operations();

    void awake() override;

    // Route n (1 .. numConv) into arrayPointAll, then a new start index. Any other n does
    // nothing.
    void pointWay(int n);
    void pointWay_1() { pointWay(1); }
    void pointWay_2() { pointWay(2); }
    void pointWay_3() { pointWay(3); }
    void pointWay_4() { pointWay(4); }
    void pointWay_5() { pointWay(5); }
    void pointWay_6() { pointWay(6); }
    void pointWay_7() { pointWay(7); }
    void pointWay_8() { pointWay(8); }
    void pointWay_9() { pointWay(9); }
    void pointWay_10() { pointWay(10); }
    void pointWay_11() { pointWay(11); }
    void pointWay_12() { pointWay(12); }
    void pointWay_13() { pointWay(13); }
    // numPointStart = 1 .. numPoint - 2, each equally likely: never the first point (only ever
    // a place to start from) nor the last (never steered for).
    void numStartPoint();

    float deptTarget = 5;  // the height of every route point
};

}  // namespace tf
