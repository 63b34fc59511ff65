// Compiled as a career source: the menu may read the boat's shared fields.
#include "player/button_manager_fields.hpp"

float careerReadsTheDepth() {
    return tf::ButtonManagerFields::targetDept;
}
