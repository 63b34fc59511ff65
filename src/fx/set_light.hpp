#pragma once
// The weather of a run: one of four skies with its sun, chosen when the headquarters first
// opens.
#include <array>
#include <span>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/object_ref.hpp"
#include "engine/scene.hpp"

namespace tf {

class SetLight : public Script<SetLight> {
  public:
    static constexpr std::string_view kClassName = "SetLight";
    static std::span<const Operation<SetLight>> operations();

    void awake() override;
    void setWeather();
    // Applies weather `n` (0 dusk, 1 bright day, 2 dark overcast, 3 clear).
    void applyWeather(int n);

    // The four skies of the weather table.
    static Sky dusk();
    static Sky brightDay();
    static Sky overcast();
    static Sky clearDay();

    ObjectRef lightGlod;  // the sun
    Sky sky1 = dusk(), sky2 = brightDay(), sky3 = overcast(), sky4 = clearDay();
    int num = 0;

  private:
    Light* volLigh = nullptr;
};

}  // namespace tf
