/*
 * Serves one route at a time through shared fields: a request copies a constant route into
 * arrayPointAll and then draws numPointStart. The next request overwrites both, so a caller has to
 * take them before anyone else asks.
 */
#include "convoy/point_convoi.hpp"

#include "engine/random.hpp"

namespace tf {

std::span<const Operation<PointConvoi>> PointConvoi::operations() {
    using P = PointConvoi;
    // Static, because the returned span only refers to this array.
    static const Operation<P> ops[] = {
        {"pointWay_1", &P::pointWay_1},   {"pointWay_2", &P::pointWay_2},
        {"pointWay_3", &P::pointWay_3},   {"pointWay_4", &P::pointWay_4},
        {"pointWay_5", &P::pointWay_5},   {"pointWay_6", &P::pointWay_6},
        {"pointWay_7", &P::pointWay_7},   {"pointWay_8", &P::pointWay_8},
        {"pointWay_9", &P::pointWay_9},   {"pointWay_10", &P::pointWay_10},
        {"pointWay_11", &P::pointWay_11}, {"pointWay_12", &P::pointWay_12},
        {"pointWay_13", &P::pointWay_13}, {"numStartPoint", &P::numStartPoint},
    };
    return ops;
}

void PointConvoi::awake() {
    numPoint = convoy::kRoutePoints;
    numConv = convoy::kRouteCount;
    arrayPointAll.assign(static_cast<std::size_t>(numPoint), Vec3(0));
}

void PointConvoi::pointWay(int n) {
    if (n < 1 || n > convoy::kRouteCount) return;
    const convoy::Route& route = convoy::kConvoyRoutes[static_cast<std::size_t>(n - 1)];
    // The list takes the route's own length while numStartPoint draws by numPoint, so the two must
    // agree for the index to fit.
    arrayPointAll.resize(route.size());
    for (std::size_t i = 0; i < route.size(); ++i)
        arrayPointAll[i] = Vec3(route[i].x, deptTarget, route[i].z);
    numStartPoint();
}

void PointConvoi::numStartPoint() {
    // Integer ranges exclude the upper bound: [1, numPoint - 1) is 1 .. 9.
    numPointStart = random().range(1, numPoint - 1);
}

}  // namespace tf
