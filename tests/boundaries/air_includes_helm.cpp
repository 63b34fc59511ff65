// Compiled as an aircraft source: the helm's controller is not the aircraft's business; it reads
// only the boat's shared fields.
#include "player/button_manager.hpp"

bool aircraftSeesTheHelm() {
    return tf::ButtonManager::alive;
}
