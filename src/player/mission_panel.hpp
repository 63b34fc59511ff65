#pragma once
// The at-sea mission panel: what the running mission still asks, or, without one, the way
// back to port for a new one.
#include <string>

namespace tf {

struct MissionPanel {
    // The return-to-port button acts once; the headquarters arms it again when it opens.
    bool premBut = true;

    // The panel's text: the tonnage still to sink with a mission, the offer to return without.
    static std::string text(bool missionRunning, int targetMass, int lng);
};

}  // namespace tf
