#pragma once
// The current mission, the class-level fields of `OfficeButton` that the ship scripts and the
// helm read ("OfficeButton.targetMass"), and the aircraft alarms' timing, which the console
// reads and sets ("OfficeButton.sumPeriod": bring the next alarm forward). Each line is one field:
// type, name, program-start value. The declarations and the registration are both made from it.
// Other folders include this header, never the headquarters'.
#include "engine/shared_fields.hpp"

namespace tf {

// clang-format off
#define TF_OFFICE_BUTTON_FIELDS(X)                                                                \
    X(int, numTask, 0)                   /* 0 none, otherwise the mission area index + 1 */       \
    X(int, numArea, 0)                   /* index of the mission area, 0..12 */                   \
    X(float, posXStart, 0.0f)            /* centre of the mission area */                         \
    X(float, posZStart, 0.0f)                                                                     \
    X(int, targetMass, 0)                /* tonnage still to sink; complete at 0 or less */       \
    X(float, destroyX, 0.0f)             /* where the last enemy ship sank */                     \
    X(float, destroyZ, 0.0f)                                                                      \
    X(bool, premZone, false)             /* the last sinking lay inside the mission area */     \
    X(double, period, 0.0)               /* seconds from one aircraft alarm to the next */       \
    X(double, timeCreateAir, 0.0)        /* when the last alarm came (game time) */              \
    X(double, sumPeriod, 0.0)            /* when the next alarm comes (game time) */
// clang-format on

// A mission number names a mission only within 1..13; anything else (none, or a value from a
// damaged store) is no mission.
inline constexpr int kMissionAreaCount = 13;
constexpr bool missionRunning(int numTask) {
    return numTask >= 1 && numTask <= kMissionAreaCount;
}

struct OfficeButtonFields {
    static constexpr const char* kFieldsOwner = "OfficeButton";
    TF_OFFICE_BUTTON_FIELDS(TF_DECLARE_SHARED_FIELD)
    // Registers the fields with the console and the per-world reset.
    static void registerFields() { TF_OFFICE_BUTTON_FIELDS(TF_REGISTER_SHARED_FIELD) }
};

}  // namespace tf
