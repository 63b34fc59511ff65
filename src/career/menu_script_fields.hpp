#pragma once
// The career record, the crew and the tuning constants: the class-level fields of `MenuScript`
// that every other script reads by name ("MenuScript.lng"). Each line is one field: type,
// name, program-start value; T lines are tuning constants, which the creation step sets again
// (never read from the store). The declarations, the registration and that creation step are
// all made from this list. Other folders include this header, never the menu's.
#include "engine/shared_fields.hpp"

namespace tf {

// clang-format off
#define TF_MENU_SCRIPT_FIELDS(X, T)                                                               \
    /* Language, difficulty and boat */                                                           \
    X(int, lng, 0)                       /* 0 English 1 Russian 2 Portuguese 3 French 4 Italian */ \
    X(int, difficult, 0)                 /* 0 easy .. 3 harder */                                 \
    X(int, numPlayerBoat, 0)             /* 1 Minnow, 2 Dolphin, 3 Osetr, 4 Crab */               \
    X(bool, newGamePlay, false)          /* a new career waits for its first boat placement */    \
    X(float, XposPlayer, 0.0f)           /* boat position as last loaded */                       \
    X(float, ZposPlayer, 0.0f)                                                                    \
    X(float, YposPlayer, 0.0f)           /* boat heading as last loaded, degrees */               \
    X(int, numTorp, 0)                   /* loaded supplies, applied by the headquarters */       \
    X(int, numGun, 0)                                                                             \
    X(int, numMashGun, 0)                                                                         \
    X(int, numMine, 0)                                                                            \
    X(float, electric, 0.0f)             /* loaded battery level, 0..100 */                       \
    X(int, numTaskGame, 0)               /* copy of the mission number */                         \
    X(int, tonnTask, 0)                  /* loaded remaining tonnage of the mission */            \
    /* Career record */                                                                           \
    X(int, allTonn, 0)                                                                            \
    X(int, warSheepDemage, 0)                                                                     \
    X(int, sheepDemage, 0)                                                                        \
    X(int, airDemage, 0)                                                                          \
    /* Officers: skill 0..maxSkill, progress 0..100, mood 0..100 */                               \
    X(int, skill_chief_engineer, 0)      /* 1 senior officer */                                   \
    X(float, exp_cheefPr, 0.0f)                                                                   \
    X(float, exp_cheefMd, 0.0f)                                                                   \
    X(int, skill_boatswain, 0)           /* 2 senior boatswain */                                 \
    X(float, exp_boatswainPr, 0.0f)                                                               \
    X(float, exp_boatswainMd, 0.0f)                                                               \
    X(int, skill_mine_officer, 0)        /* 3 mine conductor */                                   \
    X(float, exp_minePr, 0.0f)                                                                    \
    X(float, exp_mineMd, 0.0f)                                                                    \
    X(int, skill_pilot, 0)               /* 4 steering conductor */                               \
    X(float, exp_pilotPr, 0.0f)                                                                   \
    X(float, exp_pilotMd, 0.0f)                                                                   \
    X(int, skill_motor_officer, 0)       /* 5 machine keeper */                                   \
    X(float, exp_motorPr, 0.0f)                                                                   \
    X(float, exp_motorMd, 0.0f)                                                                   \
    /* Tuning constants (set again by the creation step; never read from the store) */            \
    T(float, demageFromTorp, 2500.0f)                                                             \
    T(float, deltaTorp, 850.0f)                                                                   \
    T(float, demageFromShell, 40.0f)                                                              \
    T(float, deltaShell, 10.0f)                                                                   \
    T(float, demageFromMahGun, 9.0f)                                                              \
    T(float, deltaMashGun, 2.0f)                                                                  \
    T(float, demageFromBomb, 800.0f)                                                              \
    T(float, deltaBomb, 210.0f)                                                                   \
    T(float, demagePulAir, 10.0f)                                                                 \
    T(float, easyDemage, 0.8f)                                                                    \
    T(float, normDemage, 1.0f)                                                                    \
    T(float, hardDemage, 1.8f)                                                                    \
    T(float, harderDemage, 3.5f)                                                                  \
    T(float, vstMode, 1.0f)                                                                       \
    T(float, timeReloadTorp, 80.0f)                                                               \
    T(float, timeGun, 10.0f)                                                                      \
    T(float, wayExp, 200.0f)                                                                      \
    T(float, wayExpSk, 0.05f)                                                                     \
    T(float, plusExpSheep, 1.0f)                                                                  \
    T(float, plusExpAir, 0.5f)                                                                    \
    T(int, maxSkill, 10)                                                                          \
    /* Convoy bookkeeping */                                                                      \
    X(int, numberBoatConvoi, 0)                                                                   \
    X(bool, premSlider, false)           /* no convoy ship left: time acceleration stays free */  \
    /* Set when the player quits from the menu, after the fade; the program's loop ends on it */  \
    X(bool, quitRequested, false)
// clang-format on

struct MenuScriptFields {
    static constexpr const char* kFieldsOwner = "MenuScript";
    TF_MENU_SCRIPT_FIELDS(TF_DECLARE_SHARED_FIELD, TF_DECLARE_SHARED_FIELD)
    // Registers the fields with the console and the per-world reset.
    static void registerFields() {
        TF_MENU_SCRIPT_FIELDS(TF_REGISTER_SHARED_FIELD, TF_REGISTER_SHARED_FIELD)
    }
    // The creation step's tuning: every T line back to its program-start value.
    static void setTuningConstants() {
        TF_MENU_SCRIPT_FIELDS(TF_SKIP_SHARED_FIELD, TF_ASSIGN_PROGRAM_START_VALUE)
    }
};

}  // namespace tf
