/*
 * Chooses one of four skies and pairs it with the colour and strength of the sunlight. setWeather
 * draws a random index and hands it to applyWeather, which stores the clamped index in num, copies
 * the matching sky field into the world's environment and then sets the light found through
 * lightGlod. The sky changes even when no light is found.
 */
#include "fx/set_light.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/random.hpp"
#include "engine/world.hpp"

namespace tf {

namespace {

struct Sun {
    Colour colour;
    double intensity;
};

// The cases follow the order of sky1 to sky4, so a sky and its sunlight share one index; 3 takes
// the default branch.
Sun sunOf(int n) {
    switch (n) {
        case 0:
            return {Colour::rgba8(245, 186, 108, 255), 0.7};
        case 1:
            return {Colour::rgba8(255, 244, 214, 255), 0.5};
        case 2:
            return {Colour::rgba8(255, 244, 214, 255), 0.1};
        default:
            return {Colour::rgba8(255, 244, 214, 255), 0.8};
    }
}

}  // namespace

std::span<const Operation<SetLight>> SetLight::operations() {
    static const Operation<SetLight> ops[] = {{"setWeather", &SetLight::setWeather}};
    return ops;
}

Sky SetLight::dusk() {
    Sky s;
    s.name = "dusk";
    s.zenith = Colour::rgba8(52, 58, 96, 255);
    s.horizon = Colour::rgba8(232, 146, 92, 255);
    s.ground = Colour::rgba8(44, 42, 52, 255);
    s.sunColour = Colour::rgba8(255, 170, 90, 255);
    s.sunSize = 2.2;
    s.cloudiness = 0.25;
    return s;
}

Sky SetLight::brightDay() {
    Sky s;
    s.name = "bright day";
    s.zenith = Colour::rgba8(70, 126, 196, 255);
    s.horizon = Colour::rgba8(206, 222, 234, 255);
    s.ground = Colour::rgba8(58, 70, 80, 255);
    s.sunColour = Colour::rgba8(255, 246, 222, 255);
    s.sunSize = 1.6;
    s.cloudiness = 0.35;
    return s;
}

Sky SetLight::overcast() {
    Sky s;
    s.name = "overcast";
    s.zenith = Colour::rgba8(62, 66, 72, 255);
    s.horizon = Colour::rgba8(118, 124, 128, 255);
    s.ground = Colour::rgba8(36, 40, 44, 255);
    s.sunColour = Colour::rgba8(150, 150, 146, 255);
    s.sunSize = 0.0;
    s.cloudiness = 1.0;
    return s;
}

Sky SetLight::clearDay() {
    Sky s;
    s.name = "clear";
    s.zenith = Colour::rgba8(38, 96, 182, 255);
    s.horizon = Colour::rgba8(176, 208, 236, 255);
    s.ground = Colour::rgba8(50, 62, 74, 255);
    s.sunColour = Colour::rgba8(255, 250, 232, 255);
    s.sunSize = 1.4;
    s.cloudiness = 0.0;
    return s;
}

void SetLight::awake() {
    // The reference may not resolve yet; applyWeather looks again while volLigh is null.
    if (GameObject* sun = lightGlod.get()) volLigh = sun->get<Light>();
}

void SetLight::setWeather() {
    applyWeather(random().range(0, 4));
}

void SetLight::applyWeather(int n) {
    // Keeps the subscript below inside the four skies: -1 becomes 0 and 4 becomes 3.
    num = std::clamp(n, 0, 3);
    // The fields are read here, not the builder functions, so a sky changed on this object is the
    // one shown.
    const Sky* skies[] = {&sky1, &sky2, &sky3, &sky4};
    world().environment().sky = *skies[num];
    if (!volLigh) {
        if (GameObject* sun = lightGlod.get()) volLigh = sun->get<Light>();
    }
    if (volLigh) {
        const Sun sun = sunOf(num);
        volLigh->colour = sun.colour;
        volLigh->intensity = sun.intensity;
    }
}

}  // namespace tf
