#pragma once
// The shared state of the player's boat: the class-level fields of `ButtonManager` that the
// other subsystems read and write ("ButtonManager.targetDept"). Each line is one field: type,
// name, program-start value. The declarations and the registration are both made from it.
// Other folders include this header, never the controller's.
#include <string>

#include "engine/math.hpp"
#include "engine/object_ref.hpp"
#include "engine/shared_fields.hpp"

namespace tf {

class RigidBody;

// clang-format off
#define TF_BUTTON_MANAGER_FIELDS(X)                                                               \
    X(bool, premSoundMash, false)        /* the machine gun fires with cartridges left */         \
    X(bool, premCreateBoat, false)       /* a boat must be placed by the headquarters */          \
    X(std::string, message, std::string()) /* text of the next screen message */                  \
    X(Vec3, angleTorpMOve, Vec3(0))      /* camera forward at the last torpedo shot */            \
    X(bool, DownCamWater, false)         /* the camera is below the surface */                    \
    X(float, targetDept, 0.0f)           /* depth the hull holds (m, negative below) */           \
    X(float, currentDept, 0.0f)          /* the boat's y, each physics step */                    \
    X(float, anglePer, 0.0f)             /* periscope bearing (yaw - 180) */                      \
    X(float, speedSheep, 0.0f)           /* measured horizontal speed */                          \
    X(float, maxSpeedSheep, 0.0f)        /* thrust cut-off speed, surfaced */                     \
    X(float, maxUnSpeedSheep, 0.0f)      /* thrust cut-off speed, submerged */                    \
    X(float, forceMotor, 0.0f)           /* engine power of the boat type */                      \
    X(float, forceMotorCurrent, 0.0f)    /* telegraph fraction, -0.5 .. 1 */                      \
    X(float, xPos, 0.0f)                                                                          \
    X(float, yPos, 0.0f)                                                                          \
    X(float, zPos, 0.0f)                                                                          \
    X(float, standDept, 0.0f)            /* surfaced depth of the boat type */                    \
    X(float, perDept, 0.0f)              /* periscope depth of the boat type */                   \
    X(bool, state, false)                /* near the surface at the last travel credit */         \
    X(float, ElectricLvl, 0.0f)          /* battery, percent */                                   \
    X(float, speedCharge, 0.0f)          /* charge per tick surfaced */                           \
    X(float, speedExp, 0.0f)             /* charge per tick and unit of speed submerged */        \
    X(int, numTorpedo, 0)                                                                         \
    X(float, deptTorpMax, 0.0f)          /* shallowest firing depth */                            \
    X(float, deptTorpMin, 0.0f)          /* deepest firing depth */                               \
    X(int, numGun, 0)                                                                             \
    X(int, numberMash, 0)                                                                         \
    X(bool, stateSpeedPanel, false)      /* the speed panel is slid open */                       \
    X(int, playMode, 0)                  /* 2 once the controller exists */                       \
    X(float, forceRotate, 0.0f)          /* turning power of the boat type */                     \
    X(float, rotateForce, 0.0f)          /* rudder command, about -1 .. 1 */                      \
    X(bool, alive, false)                                                                         \
    X(float, healtBody, 0.0f)                                                                     \
    X(float, healtGun, 0.0f)                                                                      \
    X(float, healtMotor, 0.0f)                                                                    \
    X(bool, deptOut, true)               /* no deeper than standDept - 0.4 */                     \
    X(int, numMine, 0)                                                                            \
    X(bool, onButton, true)              /* the headquarters button is available */               \
    X(bool, demTerrain, false)           /* the last fatal contact was the sea bottom */          \
    /* The bound boat "Igrok", its transform (the object carries it) and its body. Each           \
       world starts without one; the console reads the boat's name. */                            \
    X(ObjectRef, objIgrok, ObjectRef())                                                           \
    X(ObjectRef, transformIgrok, ObjectRef())                                                     \
    X(RigidBody*, rigiIgrpk, nullptr)    /* valid only while objIgrok is */
// clang-format on

struct ButtonManagerFields {
    static constexpr const char* kFieldsOwner = "ButtonManager";
    TF_BUTTON_MANAGER_FIELDS(TF_DECLARE_SHARED_FIELD)
    // Registers the fields with the console and the per-world reset.
    static void registerFields() { TF_BUTTON_MANAGER_FIELDS(TF_REGISTER_SHARED_FIELD) }
};

}  // namespace tf
