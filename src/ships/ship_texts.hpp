#pragma once
// What the enemy's ships tell the player, in the game's five languages
// (0 English, 1 Russian, 2 Portuguese, 3 French, 4 Italian).
#include <string_view>

namespace tf::ships {

enum class ShipText {
    EnemyTorpedo,  // a dreadnought's salvo is in the water
};

// The text in language `lng`; an index outside 0..4 reads as English.
std::string_view shipText(ShipText key, int lng);
// The same in the language the career has chosen.
std::string_view shipText(ShipText key);

}  // namespace tf::ships
