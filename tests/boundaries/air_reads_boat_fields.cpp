// Compiled as an aircraft source: an aircraft reads the boat's depth and the career's damage
// constants, and credits its kill to the career.
#include "career/menu_script.hpp"
#include "player/button_manager_fields.hpp"

float aircraftReadsTheBoat() {
    return tf::ButtonManagerFields::currentDept + tf::MenuScriptFields::demageFromShell;
}
