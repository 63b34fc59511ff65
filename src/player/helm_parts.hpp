#pragma once
// The parts of the helm controller, one job each. The controller holds them as a base, so the
// parts' working values keep the names the helm has always been read by
// (`ButtonManager::degrisTelegraph` is the telegraph's lever target).
#include "engine/math.hpp"
#include "player/battery.hpp"
#include "player/depth_control.hpp"
#include "player/guns.hpp"
#include "player/helm_views.hpp"
#include "player/launchers.hpp"
#include "player/mission_panel.hpp"
#include "player/sea_limits.hpp"
#include "player/steering_wheel.hpp"
#include "player/telegraph.hpp"
#include "player/travel_credit.hpp"

namespace tf {

struct HelmParts {
    EngineTelegraph telegraph;  // orders, the lever, the push on the hull
    SteeringWheel wheel;        // the wheel, the rudder command and its torque
    DepthControl depth;         // sounding and the depth stops
    HelmViews views;            // the camera views' state and rules
    Battery battery;            // charge and drain, the tick timer
    SeaLimits limits;           // the harbour zone and the western limit
    TravelCredit travel;        // the crew's experience from sailing
    MissionPanel mission;       // the mission's goal, or the way back to port
    Launchers launchers;        // the bow tubes, the mine hatch and their readiness
    Guns guns;                  // the deck gun, the machine gun, the gun binoculars
    // The boat's condition is the hull's (SubmarineHull::damage, player/boat_damage.hpp): a
    // new boat brings her own. The controller draws its bars and runs the loss.

    // The parts' working values under the controller's own names.
    float& degrisTelegraph = telegraph.degrisTelegraph;
    bool& permisionSturval = telegraph.permisionSturval;
    float& posOldX = wheel.posOldX;
    float& distRay = depth.distRay;
    bool& aroundView = views.aroundView;
    Vec3& posCamAround = views.posCamAround;
    float& x_rotCam = views.x_rotCam;
    float& y_rotCam = views.y_rotCam;
    float& speedRealX = views.speedRealX;
    float& speedRealY = views.speedRealY;

    HelmParts() = default;
    // A copy names its own parts.
    HelmParts(const HelmParts& o)
        : telegraph(o.telegraph),
          wheel(o.wheel),
          depth(o.depth),
          views(o.views),
          battery(o.battery),
          limits(o.limits),
          travel(o.travel),
          mission(o.mission),
          launchers(o.launchers),
          guns(o.guns) {}
    HelmParts& operator=(const HelmParts&) = delete;
};

}  // namespace tf
