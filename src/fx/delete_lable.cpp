#include "fx/delete_lable.hpp"

#include "engine/clock.hpp"
#include "engine/random.hpp"
#include "engine/world.hpp"

namespace tf {

void DeleteLable::awake() {
    timeLive = random().range(timeMin, timeMax);
    timeStart = time().time;
}

void DeleteLable::update() {
    const double scale = time().timeScale;
    // Paused, game time stands still and so does the label: a zero scale would otherwise end
    // every label's life at the first paused frame.
    if (scale <= 0) return;
    if (time().time > timeStart + static_cast<double>(timeLive) * scale)
        world().destroy(&gameObject());
}

}  // namespace tf
