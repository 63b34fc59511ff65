#include "career/store_keys.hpp"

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
}  // namespace

std::span<const KeyInfo> all() {
    return kAll;
}

}  // namespace tf::career::keys
