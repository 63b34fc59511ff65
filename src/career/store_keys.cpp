#include "career/store_keys.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace tf::career::keys {

namespace {
constexpr auto I = Store::Type::Int;
constexpr auto F = Store::Type::Float;
constexpr KeyInfo kAll[] = {
    {kLanguage, I},          {kDifficulty, I},     {kBoat, I},          {kPosX, F},
    {kHeading, F},           {kPosZ, F},           {kTask, I},          {kTaskMass, I},
    {kTorpedoes, I},         {kShells, I},         {kCartridges, I},    {kMines, I},
    {kBattery, F},           {kAllTonnage, I},     {kWarships, I},      {kCargoShips, I},
    {kAircraft, I},          {kChiefMood, F},      {kPilotMood, F},     {kBoatswainMood, F},
    {kMineMood, F},          {kMotorMood, F},      {kChiefProgress, F}, {kPilotProgress, F},
    {kBoatswainProgress, F}, {kMineProgress, F},   {kMotorProgress, F}, {kChiefSkill, I},
    {kPilotSkill, I},        {kBoatswainSkill, I}, {kMineSkill, I},     {kMotorSkill, I},
    {kArcadeScore, I},
};
static_assert(std::size(kAll) == 33);

constexpr const char* kAlways[] = {
    kLanguage,      kBoat,           kShells,
    kTask,          kTaskMass,       kBattery,
    kAllTonnage,    kWarships,       kCargoShips,
    kAircraft,      kChiefMood,      kPilotMood,
    kBoatswainMood, kMineMood,       kMotorMood,
    kChiefProgress, kPilotProgress,  kBoatswainProgress,
    kMineProgress,  kMotorProgress,  kChiefSkill,
    kPilotSkill,    kBoatswainSkill, kMineSkill,
    kMotorSkill,
};

// A key as it can be shown: bytes outside printable ASCII as \xNN.
std::string shown(std::string_view key) {
    std::string out;
    for (unsigned char c : key) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

std::span<const KeyInfo> all() {
    return kAll;
}

std::span<const char* const> alwaysSaved() {
    return kAlways;
}

std::string checkSave(const Store& store) {
    const std::vector<std::string> present = store.keys();
    // A store holding no key of the career (nothing, or only the window's size) is a first run.
    bool anyCareerKey = false;
    for (const std::string& key : present) {
        const KeyInfo* info = nullptr;
        for (const KeyInfo& k : kAll)
            if (k.name == key) info = &k;
        if (!info) {
            // Keys of the platform (the window's size) and of newer builds are let be; a key
            // no build writes (a zero byte, bytes that are no text) is a file read back wrong.
            for (unsigned char c : key)
                if (c < 0x20 || c == 0x7f)
                    return "it holds a key no build of this game writes: \"" + shown(key) + "\"";
            continue;
        }
        anyCareerKey = true;
        if (store.type(key) != info->type)
            return "the key \"" + key + "\" holds " +
                   (info->type == Store::Type::Int ? "a float" : "an integer") + " instead of " +
                   (info->type == Store::Type::Int ? "an integer" : "a float");
    }
    if (!anyCareerKey) return {};
    for (const char* key : kAlways)
        if (std::find(present.begin(), present.end(), key) == present.end())
            return "the save is incomplete: the key \"" + std::string(key) + "\" is missing";
    return {};
}
}  // namespace tf::career::keys
