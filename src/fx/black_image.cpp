#include "fx/black_image.hpp"

#include "engine/clock.hpp"
#include "engine/game_object.hpp"
#include "engine/shared_fields.hpp"
#include "engine/ui.hpp"

namespace tf {

namespace {
const DelayedOperation<BlackImage> kPrem{"prem"};
}  // namespace

std::span<const Operation<BlackImage>> BlackImage::operations() {
    static const Operation<BlackImage> ops[] = {{"prem", &BlackImage::prem}};
    return ops;
}

void BlackImage::prem() {
    black = true;
}

void BlackImage::activationChanged(bool active) {
    if (!active || !_image) return;
    _image->setActive(true);
    _image->moveToFront();
}

void BlackImage::update() {
    if (!_image || !_image->image) return;
    _image->setActive(true);
    _image->moveToFront();  // above every screen, whoever was built last
    Colour& colour = _image->image->colour;
    const double t = fadeSpeed * time().deltaTime;
    if (!black) {
        colour = lerp(colour, Colour{0, 0, 0, 1}, t);
        if (colour.a >= 0.95f) {
            colour = Colour{0, 0, 0, 1};
            // One pending end of the hold is enough: a request during the hold must not
            // lengthen it, and a stray second call must not cut the next fade's hold short.
            if (!isInvoking(kPrem)) invoke(kPrem, timeBlack);
        }
    } else {
        colour = lerp(colour, Colour{0, 0, 0, 0}, t);
        if (colour.a <= 0.05f) {
            colour = Colour{0, 0, 0, 0};
            black = false;
            _image->setActive(false);
            gameObject().setActive(false);
        }
    }
}

}  // namespace tf
