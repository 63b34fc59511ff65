// Compiled as an engine source: the engine knows nothing of the game.
#include "career/menu_script_fields.hpp"

int engineReadsTheLanguage() {
    return tf::MenuScriptFields::lng;
}
