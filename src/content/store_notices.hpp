#pragma once
// What the player hears about the save: a damaged file kept aside, a backup put back, a
// folder that cannot be written, a failed save during play. Each message is in the player's
// language, in the window (the notice banner) and on standard error.
#include <string>

#include "engine/store.hpp"

namespace tf {
class World;
}

namespace tf::content {

// The message for a start-up notice in language `lng` (0..4); empty for none.
std::string storeNoticeText(const Store::Notice& notice, int lng);
// The message for a save that failed during play.
std::string saveFailureText(Store::Failure failure, const std::string& file, int lng);

// Tells the player of a start-up notice in the current language: banner and standard error
// (the error with its technical detail).
void tellStoreNotice(World& world, const Store::Notice& notice);
// From now on every kind of failed save is told once, in the banner and on standard error.
void watchStoreFailures(World& world);

}  // namespace tf::content
