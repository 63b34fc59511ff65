#pragma once
// The full-screen fade to black and back that hides every change of scene state. A requester
// sets `black` = false and shows the fade object; it makes its own change 5 s later, while the
// screen is black.
#include <span>
#include <string_view>

#include "engine/behaviour.hpp"

namespace tf {

class UiNode;

class BlackImage : public Script<BlackImage> {
  public:
    static constexpr std::string_view kClassName = "BlackImage";
    static std::span<const Operation<BlackImage>> operations();

    // false: fade towards black; true: fade back to clear.
    static inline bool black = false;

    static void registerFields();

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
