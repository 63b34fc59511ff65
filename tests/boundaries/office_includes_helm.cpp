// Compiled as an office source: the headquarters places the boat through the helm's operations.
#include "player/button_manager.hpp"

void headquartersStopsTheBoat(tf::ButtonManager& helm) {
    helm.stopMove();
}
