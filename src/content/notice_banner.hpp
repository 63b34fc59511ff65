#pragma once
// A line across the top of the screen for news the player must hear of at once, whatever
// screen is open (a damaged save that was set aside, say). It fades after a while.
#include <string>

namespace tf {
class World;
}

namespace tf::content {

void tellPlayer(World& world, const std::string& text, double seconds = 14);

}  // namespace tf::content
