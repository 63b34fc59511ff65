#pragma once
// The full-screen fade to black and back that hides every change of scene state. A requester
// sets `black` = false and shows the fade object; it makes its own change 5 s later, while the
// screen is black.
#include <span>
#include <string_view>

#include "engine/behaviour.hpp"
#include "fx/black_image_fields.hpp"

namespace tf {

class UiNode;

class BlackImage : public Script<BlackImage>, public BlackImageFields {
  public:
    static constexpr std::string_view kClassName = "BlackImage";
    static std::span<const Operation<BlackImage>> operations();

    // The fade request `black` (BlackImageFields) is inherited.

    // Ends the black hold.
    void prem();

    void update() override;

  protected:
    // Shown, the image covers the screen from this very frame, above every other screen.
    void activationChanged(bool active) override;

  public:
    float fadeSpeed = 1.0f;
    float timeBlack = 3.0f;    // seconds the screen stays black
    UiNode* _image = nullptr;  // the full-screen image, set by content
};

}  // namespace tf
