/*
 * Builds the mission panel's text: the no-mission notice, or the goal with the target tonnage set
 * between its two halves.
 */
#include "player/mission_panel.hpp"

#include "player/helm_texts.hpp"

namespace tf {

std::string MissionPanel::text(bool missionRunning, int targetMass, int lng) {
    if (!missionRunning) return std::string(helm::text(helm::Text::NoMission, lng));
    return std::string(helm::text(helm::Text::MissionGoalStart, lng)) + std::to_string(targetMass) +
           std::string(helm::text(helm::Text::MissionGoalEnd, lng));
}

}  // namespace tf
