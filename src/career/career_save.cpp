// Saving, loading and starting a career. A full snapshot is one transaction in the store, so a
// save cut short (the program killed, the power gone) leaves the previous snapshot whole rather
// than a mixture of old and new values.
#include <cstdint>
#include <cstdio>

#include "career/career_links.hpp"
#include "career/menu_script.hpp"
#include "career/store_keys.hpp"
#include "career/stored_values.hpp"
#include "career/system_language.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"
#include "office/office_button_fields.hpp"
#include "player/button_manager_fields.hpp"

namespace tf {

namespace {

namespace k = career::keys;

// The port berth, where a new career's boat waits.
constexpr float kPortX = 23071.43f;
constexpr float kPortHeading = 180.0f;
constexpr float kPortZ = 1776.689f;
constexpr int kMissionCount = 13;

// After a whole save has landed: it becomes the newest backup, unless it is part of a larger
// save still open (a new game inside the first run). A failed write is told to the player by
// whoever watches the store (the game's notice banner and the log), once per kind.
void afterSave(Store& s) {
    if (s.inTransaction() || !s.lastError().empty()) return;
    s.keepBackup();
}

}  // namespace

void MenuScript::saveGame() {
    Store& s = world().store();
    Store::Transaction transaction(s);
    if (!newGamePlay) {
        // Position and supplies belong to a boat at sea; with none to read them from, the
        // last stored ones stay rather than being overwritten with nothing.
        if (GameObject* igrok = world().find("Igrok")) {
            s.setFloat(k::kPosX, ButtonManagerFields::xPos);
            s.setFloat(k::kHeading, static_cast<float>(igrok->eulerAngles().y));
            s.setFloat(k::kPosZ, ButtonManagerFields::zPos);
            s.setInt(k::kTorpedoes, ButtonManagerFields::numTorpedo);
            s.setInt(k::kCartridges, ButtonManagerFields::numberMash);
            s.setInt(k::kMines, ButtonManagerFields::numMine);
            s.setInt(k::kShells, ButtonManagerFields::numGun);
            // The copies the headquarters places a boat from follow the save: going back to
            // the menu saves and loads nothing, and the boat put behind it must not go back
            // to where (and with what) the career was last loaded.
            XposPlayer = ButtonManagerFields::xPos;
            YposPlayer = static_cast<float>(igrok->eulerAngles().y);
            ZposPlayer = ButtonManagerFields::zPos;
            numTorp = ButtonManagerFields::numTorpedo;
            numMashGun = ButtonManagerFields::numberMash;
            numMine = ButtonManagerFields::numMine;
            numGun = ButtonManagerFields::numGun;
            electric = ButtonManagerFields::ElectricLvl;
        }
    }
    s.setInt(k::kTask, OfficeButtonFields::numTask);
    s.setInt(k::kTaskMass, OfficeButtonFields::targetMass);
    s.setFloat(k::kBattery, ButtonManagerFields::ElectricLvl);
    s.setInt(k::kAllTonnage, allTonn);
    s.setInt(k::kWarships, warSheepDemage);
    s.setInt(k::kCargoShips, sheepDemage);
    s.setInt(k::kAircraft, airDemage);
    s.setFloat(k::kChiefMood, exp_cheefMd);
    s.setFloat(k::kPilotMood, exp_pilotMd);
    s.setFloat(k::kBoatswainMood, exp_boatswainMd);
    s.setFloat(k::kMineMood, exp_mineMd);
    s.setFloat(k::kMotorMood, exp_motorMd);
    s.setFloat(k::kChiefProgress, exp_cheefPr);
    s.setFloat(k::kPilotProgress, exp_pilotPr);
    s.setFloat(k::kBoatswainProgress, exp_boatswainPr);
    s.setFloat(k::kMineProgress, exp_minePr);
    s.setFloat(k::kMotorProgress, exp_motorPr);
    s.setInt(k::kChiefSkill, skill_chief_engineer);
    s.setInt(k::kPilotSkill, skill_pilot);
    s.setInt(k::kBoatswainSkill, skill_boatswain);
    s.setInt(k::kMineSkill, skill_mine_officer);
    s.setInt(k::kMotorSkill, skill_motor_officer);
    transaction.commit();
    afterSave(s);
}

void MenuScript::loadGame() {
    const Store& s = world().store();
    numPlayerBoat = career::readChoice(s, k::kBoat, 1, 4, 1);
    allTonn = career::readClamped(s, k::kAllTonnage, 0, INT32_MAX);
    warSheepDemage = career::readClamped(s, k::kWarships, 0, INT32_MAX);
    sheepDemage = career::readClamped(s, k::kCargoShips, 0, INT32_MAX);
    airDemage = career::readClamped(s, k::kAircraft, 0, INT32_MAX);
    exp_cheefMd = career::readClamped(s, k::kChiefMood, 0.0f, 100.0f, 50.0f);
    exp_pilotMd = career::readClamped(s, k::kPilotMood, 0.0f, 100.0f, 50.0f);
    exp_boatswainMd = career::readClamped(s, k::kBoatswainMood, 0.0f, 100.0f, 50.0f);
    exp_mineMd = career::readClamped(s, k::kMineMood, 0.0f, 100.0f, 50.0f);
    exp_motorMd = career::readClamped(s, k::kMotorMood, 0.0f, 100.0f, 50.0f);
    exp_cheefPr = career::readClamped(s, k::kChiefProgress, 0.0f, 100.0f, 0.0f);
    exp_pilotPr = career::readClamped(s, k::kPilotProgress, 0.0f, 100.0f, 0.0f);
    exp_boatswainPr = career::readClamped(s, k::kBoatswainProgress, 0.0f, 100.0f, 0.0f);
    exp_minePr = career::readClamped(s, k::kMineProgress, 0.0f, 100.0f, 0.0f);
    exp_motorPr = career::readClamped(s, k::kMotorProgress, 0.0f, 100.0f, 0.0f);
    skill_chief_engineer = career::readClamped(s, k::kChiefSkill, 0, maxSkill);
    skill_pilot = career::readClamped(s, k::kPilotSkill, 0, maxSkill);
    skill_boatswain = career::readClamped(s, k::kBoatswainSkill, 0, maxSkill);
    skill_mine_officer = career::readClamped(s, k::kMineSkill, 0, maxSkill);
    skill_motor_officer = career::readClamped(s, k::kMotorSkill, 0, maxSkill);
    XposPlayer = career::readFinite(s, k::kPosX, kPortX);
    YposPlayer = career::readHeading(s, k::kHeading, kPortHeading);
    ZposPlayer = career::readFinite(s, k::kPosZ, kPortZ);
    numTaskGame = career::readChoice(s, k::kTask, 0, kMissionCount, 0);
    OfficeButtonFields::numTask = numTaskGame;
    tonnTask = career::readClamped(s, k::kTaskMass, 0, INT32_MAX);
    OfficeButtonFields::targetMass = tonnTask;
    numTorp = career::readClamped(s, k::kTorpedoes, 0, INT32_MAX);
    numGun = career::readClamped(s, k::kShells, 0, INT32_MAX, 70);
    numMashGun = career::readClamped(s, k::kCartridges, 0, INT32_MAX);
    numMine = career::readClamped(s, k::kMines, 0, INT32_MAX);
    electric = career::readClamped(s, k::kBattery, 0.0f, 100.0f, 100.0f);
}

void MenuScript::newGame() {
    Store& s = world().store();
    // The reset and its snapshot land together: a new game cut short leaves the old career.
    Store::Transaction transaction(s);
    newGamePlay = true;
    numPlayerBoat = 1;
    s.setInt(k::kBoat, 1);
    OfficeButtonFields::numTask = 0;
    numTaskGame = 0;
    ButtonManagerFields::ElectricLvl = 100.0f;
    allTonn = warSheepDemage = sheepDemage = airDemage = 0;
    exp_cheefMd = exp_pilotMd = exp_boatswainMd = exp_mineMd = exp_motorMd = 50.0f;
    exp_cheefPr = exp_pilotPr = exp_boatswainPr = exp_minePr = exp_motorPr = 0.0f;
    skill_chief_engineer = skill_pilot = skill_boatswain = skill_mine_officer =
        skill_motor_officer = 0;
    ButtonManagerFields::numGun = 70;
    s.setInt(k::kShells, 70);
    saveGame();
    transaction.commit();
    afterSave(s);
}

void MenuScript::returningStart() {
    const Store& s = world().store();
    lng = career::readChoice(s, k::kLanguage, 0, 4, 0);
    difficult = career::readChoice(s, k::kDifficulty, 0, 3, 0);
    numPlayerBoat = career::readChoice(s, k::kBoat, 1, 4, 1);
    XposPlayer = career::readFinite(s, k::kPosX, kPortX);
    YposPlayer = career::readHeading(s, k::kHeading, kPortHeading);
    ZposPlayer = career::readFinite(s, k::kPosZ, kPortZ);
    OfficeButtonFields::numTask = career::readChoice(s, k::kTask, 0, kMissionCount, 0);
    numTorp = career::readClamped(s, k::kTorpedoes, 0, INT32_MAX);
    numGun = career::readClamped(s, k::kShells, 0, INT32_MAX, 70);
    numMashGun = career::readClamped(s, k::kCartridges, 0, INT32_MAX);
    numMine = career::readClamped(s, k::kMines, 0, INT32_MAX);
    electric = career::readClamped(s, k::kBattery, 0.0f, 100.0f, 100.0f);
    ButtonManagerFields::xPos = XposPlayer;
    ButtonManagerFields::zPos = ZposPlayer;
    if (HelmLink* helm = world().findScript<HelmLink>()) helm->premYakor();
    numTaskGame = OfficeButtonFields::numTask;
    UiNode::show(buttonCont, true);
}

void MenuScript::firstRun() {
    Store& s = world().store();
    // The first run is one transaction too: cut short, the next start is a first run again.
    Store::Transaction transaction(s);
    lng = career::systemLanguage();
    s.setInt(k::kLanguage, lng);
    UiNode::show(buttonCont, false);
    numPlayerBoat = 1;
    s.setInt(k::kBoat, 1);
    newGame();
    transaction.commit();
    afterSave(s);
}

}  // namespace tf
