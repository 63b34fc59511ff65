#pragma once
// The names of everything the career keeps in the persistent store. A store written by one
// build must be read by every other, so these names and their types never change (the odd
// spellings included).
#include <span>
#include <string_view>

#include "engine/store.hpp"

namespace tf::career::keys {

inline constexpr const char* kLanguage = "Ling";
inline constexpr const char* kDifficulty = "diff";
inline constexpr const char* kBoat = "gameBoat";
inline constexpr const char* kPosX = "xPOS";
inline constexpr const char* kHeading = "yPOS";
inline constexpr const char* kPosZ = "zPOS";
inline constexpr const char* kTask = "taskNum";
inline constexpr const char* kTaskMass = "massTask";
inline constexpr const char* kTorpedoes = "numTorpedo";
inline constexpr const char* kShells = "numGuns";
inline constexpr const char* kCartridges = "numMushGuns";
inline constexpr const char* kMines = "numMines";
inline constexpr const char* kBattery = "electricAkom";
inline constexpr const char* kAllTonnage = "allTonnSh";
inline constexpr const char* kWarships = "warSheepDemageSh";
inline constexpr const char* kCargoShips = "sheepDemageSh";
inline constexpr const char* kAircraft = "airDemageSh";
inline constexpr const char* kChiefMood = "exp_cheefM";
inline constexpr const char* kPilotMood = "exp_pilotM";
inline constexpr const char* kBoatswainMood = "exp_boatsmanM";
inline constexpr const char* kMineMood = "exp_mineM";
inline constexpr const char* kMotorMood = "exp_motorM";
inline constexpr const char* kChiefProgress = "exp_cheef";
inline constexpr const char* kPilotProgress = "exp_pilot";
inline constexpr const char* kBoatswainProgress = "exp_boatsman";
inline constexpr const char* kMineProgress = "exp_mine";
inline constexpr const char* kMotorProgress = "exp_motor";
inline constexpr const char* kChiefSkill = "sk_exp_cheef";
inline constexpr const char* kPilotSkill = "sk_exp_pilot";
inline constexpr const char* kBoatswainSkill = "sk_exp_boatsman";
inline constexpr const char* kMineSkill = "sk_exp_mine";
inline constexpr const char* kMotorSkill = "sk_exp_motor";
inline constexpr const char* kArcadeScore = "score";

struct KeyInfo {
    std::string_view name;
    Store::Type type;
};
// All 33 keys with their types.
std::span<const KeyInfo> all();

// The keys every save holds once the first run is over: the language and boat of the first
// run and everything a new game's snapshot writes.
std::span<const char* const> alwaysSaved();

// Judges a store's contents as a save of this game: empty when it is whole, otherwise what is
// wrong. Each of the 33 keys present has its own type, no key holds bytes that are no text (a
// name cut short reads back with a zero byte), and a store that holds anything holds every key
// of alwaysSaved(), names exact byte for byte. Other keys (the window's size, keys of a newer
// build) are let be. A value that is no number is not judged here: it is corrected when read.
std::string checkSave(const Store& store);

}  // namespace tf::career::keys
