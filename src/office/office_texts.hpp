#pragma once
// The headquarters' texts in the five languages (0 English, 1 Russian, 2 Portuguese,
// 3 French, 4 Italian).
#include <string>
#include <string_view>

namespace tf::office {

enum class OfficeText {
    Task,              // the mission button
    Deliver,           // the deliver-the-chosen-boat button
    Info,              // the boat-description button
    MessageHeading,    // heading of the message panel
    AircraftDetected,  // screen message of an aircraft alarm
    PutToSea,          // the leave button
    Officers,          // heading of the crew's corner
    Statistics,        // heading of the record's corner
};

std::string_view officeText(OfficeText key, int lng);
// The boat's name as the crew says it; boats 1..4.
std::string_view boatName(int boat, int lng);
// "Submarine "<name>" is ready for battle, camping and diving."
std::string boatReadyMessage(int boat, int lng);
std::string_view boatDescriptionHeading(int boat, int lng);
std::string_view boatDescriptionBody(int boat, int lng);

}  // namespace tf::office
