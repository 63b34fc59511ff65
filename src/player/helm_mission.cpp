// The at-sea mission panel.
#include "career/career_links.hpp"
#include "career/menu_script_fields.hpp"
#include "engine/world.hpp"
#include "office/office_button_fields.hpp"
#include "player/button_manager.hpp"

namespace tf {

// Both texts are rebuilt on every call from the current task and language, so reopening the panel
// brings them up to date. The return button and its label appear only when no mission runs.
void ButtonManager::buttonInfoTask() {
    UiNode::show(infoPanel, true);
    const bool running = missionRunning(OfficeButtonFields::numTask);
    UiNode::show(buttonReturnPort, !running);
    const int lng = MenuScriptFields::lng;
    if (!running && textButtonReturn && textButtonReturn->text)
        textButtonReturn->text->text = std::string(helm::text(helm::Text::ReturnToPort, lng));
    if (textInfoTask && textInfoTask->text)
        textInfoTask->text->text = MissionPanel::text(running, OfficeButtonFields::targetMass, lng);
}

void ButtonManager::closeInfoTask() {
    UiNode::show(infoPanel, false);
}

void ButtonManager::toggleInfoTask() {
    if (infoPanel && infoPanel->activeSelf())
        closeInfoTask();
    else
        buttonInfoTask();
}

void ButtonManager::pressReturnPort() {
    // Only without a mission: a running one is left at sea through the harbour's anchor.
    if (!mission.premBut || missionRunning(OfficeButtonFields::numTask)) return;
    auto* headquarters = world().findScript<HeadquartersLink>();
    if (!headquarters) return;
    // Cleared only once the headquarters is found, so a failed lookup leaves the press usable.
    // Clearing it before the call makes a repeated press stop at the check above.
    mission.premBut = false;
    closeInfoTask();
    headquarters->pressButtonYakor();
}

}  // namespace tf
