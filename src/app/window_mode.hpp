#pragma once
// The game in a window with sound. Kept apart from main() so the headless program needs
// none of it.
#include <cstdint>
#include <string>

#include "app/options.hpp"
#include "engine/store.hpp"

namespace tf::app {

int runWindowMode(const Options& options, Store& store, std::uint64_t seed,
                  const Store::Notice& storeNotice);
// The window's own command-line options, for --help.
std::string windowUsage();
// Tells the player of a failure before any window exists (a message box when possible).
void showStartupError(const Options& options, const std::string& message);

}  // namespace tf::app
