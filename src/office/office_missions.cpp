// Missions at the headquarters: taking one, the area test and credit of a sinking at sea,
// completion, and the career record with its awards.
#include <string>

#include "career/menu_script.hpp"
#include "career/store_keys.hpp"
#include "engine/store.hpp"
#include "engine/ui.hpp"
#include "map/map_way_fields.hpp"
#include "office/mission_texts.hpp"
#include "office/office_button.hpp"
#include "player/button_manager.hpp"

namespace tf {

void OfficeButton::pressTaskButton() {
    // One mission at a time: the button is shown only without one, and a key or a second
    // press must not draw another over it.
    if (office::missionRunning(numTask)) return;
    UiNode::show(buttonExitOf, true);
    UiNode::show(buttonTask, false);
    UiNode::show(messagePanel, true);
    click();
    const office::AreaRange range = office::areaRange(MenuScriptFields::skill_chief_engineer);
    numArea = random().range(range.first, range.last + 1);
    posXStart = office::kAreaCentres[static_cast<std::size_t>(numArea)].x;
    posZStart = office::kAreaCentres[static_cast<std::size_t>(numArea)].z;
    UiNode::write(hText,
                  office::missionText(office::MissionText::YourMission, MenuScriptFields::lng));
    numTask = numArea + 1;
    wievTargetTaxt();
    UiNode::write(mesText, targetText);
    Store& s = world().store();
    Store::Transaction transaction(s);
    s.setInt(career::keys::kTask, numTask);
    s.setInt(career::keys::kTaskMass, targetMass);
    transaction.commit();
}

void OfficeButton::wievTargetTaxt() {
    const int r = random().range(1000, 5000);
    targetMass = office::targetTonnage(targetMass, MenuScriptFields::skill_chief_engineer, r);
    wievTextTask();
}

void OfficeButton::wievTextTask() {
    targetText = office::missionBriefing(numArea, targetMass, MenuScriptFields::lng);
}

void OfficeButton::taskOut() {
    if (!office::missionRunning(numTask)) return;
    numArea = numTask - 1;
    posXStart = static_cast<float>(posTask[static_cast<std::size_t>(numArea)].x);
    posZStart = static_cast<float>(posTask[static_cast<std::size_t>(numArea)].z);
}

void OfficeButton::checkTaskArea() {
    // With no mission running no sinking lies in an area: the last mission's circle must not
    // complete it, and reward the crew, a second time.
    premZone =
        office::missionRunning(numTask) &&
        office::insideArea(destroyX, destroyZ, posXStart, posZStart, MapWayFields::radiusTask);
}

void OfficeButton::finTarget() {
    if (!office::missionRunning(numTask)) return;
    if (targetMass > 0) return;
    numTask = 0;
    screenMessage(office::missionText(office::MissionText::TaskCompleted, MenuScriptFields::lng));
    if (auto* menu = world().findScript<MenuScript>()) menu->addTask();
}

void OfficeButton::screenMessage(std::string_view text) {
    ButtonManagerFields::message = std::string(text);
    if (ButtonManager* bm = helm()) bm->outTextScreen();
}

void OfficeButton::shipSunk(office::ShipKind kind, double x, double z) {
    const int tonnage = office::tonnageOf(kind);
    const bool warship = kind != office::ShipKind::Cargo;
    MenuScriptFields::allTonn += tonnage;
    if (warship)
        MenuScriptFields::warSheepDemage += 1;
    else
        MenuScriptFields::sheepDemage += 1;
    destroyX = static_cast<float>(x);
    destroyZ = static_cast<float>(z);
    checkTaskArea();
    if (!premZone) {
        screenMessage(office::missionText(office::MissionText::OutsideArea, MenuScriptFields::lng));
        return;
    }
    // The tonnage comes off before the crediting saves, so the store never holds a target
    // one ship behind the kills.
    targetMass -= tonnage;
    if (auto* menu = world().findScript<MenuScript>()) {
        if (warship)
            menu->demageWarSheep();
        else
            menu->demageSheep();
        menu->addWarNstr();
    }
    finTarget();
}

void OfficeButton::sunkAt(office::ShipKind kind) {
    shipSunk(kind, destroyX, destroyZ);
}

void OfficeButton::sinkCargo() {
    sunkAt(office::ShipKind::Cargo);
}

void OfficeButton::sinkDestroyer() {
    sunkAt(office::ShipKind::Destroyer);
}

void OfficeButton::sinkDreadnought() {
    sunkAt(office::ShipKind::Dreadnought);
}

void OfficeButton::pressInfoButton() {
    UiNode::show(panelAwards, true);
    click();
    const int lng = MenuScriptFields::lng;
    UiNode::write(numAll, std::to_string(MenuScriptFields::allTonn));
    UiNode::write(numWar, std::to_string(MenuScriptFields::warSheepDemage));
    UiNode::write(numSheep, std::to_string(MenuScriptFields::sheepDemage));
    UiNode::write(numAir, std::to_string(MenuScriptFields::airDemage));
    UiNode::write(textAll, office::missionText(office::MissionText::TotalTonnage, lng));
    UiNode::write(textWar, office::missionText(office::MissionText::Warships, lng));
    UiNode::write(textSheep, office::missionText(office::MissionText::CargoShips, lng));
    UiNode::write(textAir, office::missionText(office::MissionText::Aircraft, lng));
    UiNode::write(textRecordTitle, office::missionText(office::MissionText::RecordTitle, lng));
    // What earns the last three awards, in words: the counter's label and its fifty.
    for (std::size_t i = 3; i < awardCaptions.size() && i < 6; ++i) {
        const office::MissionText what[] = {office::MissionText::Warships,
                                            office::MissionText::CargoShips,
                                            office::MissionText::Aircraft};
        UiNode::write(awardCaptions[i], std::string(office::missionText(what[i - 3], lng)) + " 50");
    }
    const auto earned =
        office::awardsEarned(MenuScriptFields::allTonn, MenuScriptFields::warSheepDemage,
                             MenuScriptFields::sheepDemage, MenuScriptFields::airDemage);
    for (std::size_t i = 0; i < earned.size() && i < awards.size(); ++i)
        if (earned[i]) UiNode::show(awards[i], true);
}

void OfficeButton::closeAward() {
    UiNode::show(panelAwards, false);
    for (UiNode* a : awards) UiNode::show(a, false);
    click();
}

}  // namespace tf
