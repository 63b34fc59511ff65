#pragma once
// The missions' and the officers' texts in the five languages (0 English, 1 Russian,
// 2 Portuguese, 3 French, 4 Italian). A language index outside 0..4 reads as English.
#include <string>
#include <string_view>

namespace tf::office {

enum class MissionText {
    YourMission,    // heading of a mission's briefing
    OutsideArea,    // screen message: a ship sunk outside the mission area
    TaskCompleted,  // screen message: the mission is complete
    TotalTonnage,   // the record's four labels
    Warships,
    CargoShips,
    Aircraft,
    RecordTitle,   // heading of the statistics panel
    RecordButton,  // the button that opens it
};

std::string_view missionText(MissionText key, int lng);
// The briefing of area 0..12 with its target: prefix, the tonnage, suffix.
std::string missionBriefing(int area, int tonnage, int lng);

// The five officers, 1..5 (1 senior officer, 2 senior boatswain, 3 mine conductor,
// 4 steering conductor, 5 machine keeper).
std::string_view officerName(int officer, int lng);
std::string_view officerRank(int officer, int lng);
std::string_view officerSkillLabel(int officer, int lng);
// "Fighting: " and its unit " %", as each language writes them for each officer.
std::string_view officerMoodLabel(int officer, int lng);
std::string_view officerMoodUnit(int officer, int lng);

}  // namespace tf::office
