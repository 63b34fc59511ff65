#pragma once
// An enemy aircraft (`AirMove`). Sent by the headquarters' alarm, it cruises, passes the boat,
// turns back and dives at her firing its machine gun (a particle gun whose bullets the boat's
// hull feels), pulls out low and attacks again for as long as it sees her; a boat deep enough
// is seen only close by, and an aircraft that has lost her flies away and is removed far out.
// Two feelers ahead make it climb over what they touch. Torpedoes, shells and bullets wear its
// health down: it smokes the more, and at none it noses into the sea for the player's credit.
// The lighter scout made from the template "Prefkestrel" turns, pitches and rolls harder.
#include <string_view>

#include "air/air_move_fields.hpp"
#include "engine/behaviour.hpp"
#include "engine/object_ref.hpp"
#include "engine/world.hpp"

namespace tf {

class AudioSource;
class ParticleEmitter;
class RigidBody;

class AirMove : public Script<AirMove>, public AirMoveFields {
  public:
    static constexpr std::string_view kClassName = "AirMove";
    // The second type's clones carry this name.
    static constexpr std::string_view kSecondTypeName = "Prefkestrel(Clone)";

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& c) override;

    // Set on the template.
    ObjectRef vint;                     // the propeller, turned about its own z axis
    ObjectRef pulemet;                  // the machine gun's particle stream, shown while firing
    Template vspleskBig;                // the splash where it meets the sea
    ObjectRef RayCastObj, RayCastObj2;  // the two feelers, looking along their forward axes
    ObjectRef fogOnTube;                // the exhaust
    ObjectRef fog;                      // holds the damage smoke's emitter
    Template prefEmptySoundObject;      // the crash
    ObjectRef imageAir;                 // the symbol on the sea map

    // Tuning and working state (construction values; the second type changes five).
    float massSheep = 200, dragSheep = 0.15f, anglDrag = 0.2f;
    float forceMotorCurrent = 350;
    float forceLR = 2;
    float forceX = 15;
    float currentForceX = 15;
    float forceRotate = 10;
    float forceRotateCurent = 0;
    float deltaAngle = 0.5f;
    float targetAngle = 0;
    float targetAngleX = 0;
    float angleX = 180, angleZ = 180;
    float forceUpMIn = 70, forceUpMax = 200, forceUp = 0;
    float minH = 25, maxH = 35, targetDeptRs = 30;
    float heightDeltMin = 12;
    float minD = 280, maxD = 310, passDistance = 300;
    float distance_detection_min = 800, distance_detection_max = 1300, distance_detection = 1000;
    float realDistDetection = 0;
    float distanceDestroy = 2400;
    float distPlayer = 0;
    int range = 1;  // 1 pass, 2 attack run, 3 leaving
    bool upMode = true;
    bool premRange2 = true;
    float timeStartRange2 = 0, deltaTimeRange2 = 120;
    Vec3 playerDirection{0};
    float delay = 3, TimeSt = 0;
    bool nd = false;
    float health = 250;
    bool demageAirPl = false;
    float highVsplesk = 0.53f;
    bool premFsplesk = true;
    bool terrainAhead = false, terrainAhead2 = false;

    static constexpr float kFeelerLength = 60;
    static constexpr float kPropellerRate = 80;  // degrees per second

    bool secondType() const { return second; }
    bool firing() const;
    bool crashed() const { return crash; }
    int smokeParticleLimit() const;

  private:
    void attitude(RigidBody& body);
    void detect(const Vec3& boat);
    bool feel();
    void cruise(RigidBody& body, double height);
    void attackRun(RigidBody& body, const Vec3& boat, double height);
    void ditch(RigidBody& body);
    void showGun(bool on);
    void setSmoke(int limit);
    bool boatPosition(Vec3& out);

    RigidBody* body = nullptr;
    AudioSource* engine = nullptr;
    ParticleEmitter* smoke = nullptr;
    bool second = false;
    bool crash = false;
    bool haveBoat = false;
    Vec3 lastBoat{0};
};

}  // namespace tf
