#pragma once
// Scenes the renderer is checked and measured with: a small harbour scene with a line of
// text in each of the game's five languages, and a heavy sea scene for the benchmark
// (chunked terrain with levels of detail, thirty ships, 2000 particles, a full interface).
#include <string>
#include <vector>

#include "engine/scene.hpp"

namespace tf {
class World;
class GameObject;
class UiNode;
}  // namespace tf

namespace tf::showcase {

// One line each in English, Russian (with the Cyrillic С of "Сrew"), Portuguese, French
// and Italian, accents and the typographic apostrophe among them.
const std::vector<std::string>& languageLines();

struct ShowcaseObjects {
    GameObject* camera = nullptr;
    GameObject* submarine = nullptr;
    GameObject* steamer = nullptr;
    GameObject* smoke = nullptr;    // a funnel's smoke
    GameObject* towLine = nullptr;  // a line renderer
    GameObject* buoy = nullptr;
    GameObject* sun = nullptr;
    std::vector<UiNode*> languageLabels;
};

ShowcaseObjects buildShowcase(World& world);

struct BenchScene {
    GameObject* camera = nullptr;
    int terrainChunks = 0;
    int ships = 0;
    int emitters = 0;
};
BenchScene buildBenchScene(World& world);

}  // namespace tf::showcase
