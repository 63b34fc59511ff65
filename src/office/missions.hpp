#pragma once
// The missions' rules: the thirteen areas, which of them the senior officer's skill offers,
// the target tonnage, the area test, and the awards of the career record.
#include <array>
#include <cstdint>

#include "office/office_button_fields.hpp"

namespace tf::office {

inline constexpr int kAreaCount = kMissionAreaCount;
inline constexpr float kTaskRadius = 2000.0f;  // the sea map's mission-area radius
inline constexpr int kBaseTarget = 10000;      // `oneTarget`

struct AreaCentre {
    float x, z;
};
// Area 6 lies where convoy route 7 turns in the north of the Gulf of Bothnia: further north no
// convoy sails, and a mission there could never be completed.
inline constexpr std::array<AreaCentre, kAreaCount> kAreaCentres = {{{18252, 1102},
                                                                     {10092, -1337},
                                                                     {7853, -6836},
                                                                     {752, -6567},
                                                                     {4256, 3101},
                                                                     {5323, 12947},
                                                                     {6116, 14998},
                                                                     {1282, -17876},
                                                                     {-5846, -16560},
                                                                     {-11810, -18797},
                                                                     {-14902, -13490},
                                                                     {-13904, -9027},
                                                                     {-18445, -6126}}};

using tf::missionRunning;

// The areas a senior officer of skill S may be sent to: max(0, S - 4) .. min(S + 2, 12),
// both ends included.
struct AreaRange {
    int first, last;
};
constexpr AreaRange areaRange(int chiefSkill) {
    const int lo = chiefSkill - 4 < 0 ? 0 : chiefSkill - 4;
    const int hi = chiefSkill + 2 > kAreaCount - 1 ? kAreaCount - 1 : chiefSkill + 2;
    return {lo > hi ? hi : lo, hi};
}

// The target tonnage: 10000 + r (+ previous x skill / 2 for a skilled senior officer),
// truncated toward zero to hundreds. Worked in 64 bits and kept within the int range the
// store's key holds.
int targetTonnage(int previousTarget, int chiefSkill, int r);

// The boundary counts as inside.
bool insideArea(double x, double z, double centreX, double centreZ, double radius);

// The six awards: 100000, 500000 and 1000000 tons in all; 50 warships, 50 cargo ships and
// 50 aircraft.
std::array<bool, 6> awardsEarned(std::int64_t allTonn, int warships, int cargoShips, int aircraft);

// The tonnage a sunk ship counts for.
enum class ShipKind { Cargo, Destroyer, Dreadnought };
int tonnageOf(ShipKind kind);

}  // namespace tf::office
