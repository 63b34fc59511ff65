#pragma once
// Where the boat may be: the harbour rectangle from which the headquarters is reached during a
// mission, and the western limit of the sea beyond which the boat is lost.
namespace tf {

class SeaLimits {
  public:
    // The open harbour rectangle xMin < x < xMax, zMin < z < zMax.
    bool insideHarbour(float x, float z) const {
        return z > zMin && z < zMax && x > xMin && x < xMax;
    }

    struct Harbour {
        bool onButton;  // the headquarters button is available
        bool touched;   // the button's image is to be set to `onButton`
    };
    // One step of the harbour-zone rule. A lost boat has no headquarters button; during a
    // mission it is available only strictly inside the harbour; without one, anywhere.
    Harbour harbourStep(bool alive, bool onButton, float x, float z, bool missionRunning) const;

    struct Western {
        bool warn;  // show the warning and reset the time acceleration
        bool lose;  // the boat is lost
    };
    // The check of one battery tick; only x counts, and a lost boat is not checked again.
    static Western westernCheck(float x, bool alive);

    static constexpr float kWarnX = -24600;
    static constexpr float kLoseX = -24850;
    float zMin = 1646, zMax = 2100, xMin = 22875, xMax = 23230;
};

}  // namespace tf
