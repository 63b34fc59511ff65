// Compiled as a career source: the helm's behaviour lies above the career and must not be seen.
#include "player/button_manager.hpp"

float careerReadsTheDepth() {
    return tf::ButtonManager::targetDept;
}
