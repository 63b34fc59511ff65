#pragma once
// The arcade machine's screen: every frame the game is open it paints the panel's pictures
// (ships, sea line, torpedo, explosion and labels) into a low-resolution frame of sixteen
// colours, shown scaled up by a whole number of window pixels inside a coloured border that
// flashes like a tape loading when a torpedo leaves and when one strikes.
#include <memory>
#include <string_view>

#include "arcade/zx_pixels.hpp"
#include "engine/behaviour.hpp"

namespace tf {

class Ui;
class UiNode;
class ZXScript;
struct Texture;

class ZxScreen : public Script<ZxScreen> {
  public:
    static constexpr std::string_view kClassName = "ZxScreen";
    static constexpr int kWidth = 256, kHeight = 160;  // pixels; a pixel is 2.5 panel units
    static constexpr double kUnitsPerPixel = 2.5;
    // Canvas units the menu keeps clear below the screen for the buttons, and around it.
    static constexpr double kButtonBand = 96, kMargin = 24;

    void awake() override;
    void update() override;

    // Sizes `screen` to the largest whole number of window pixels per pixel that fits the
    // window above the button band, centred there. Returns that number.
    static int fit(UiNode& screen, const Ui& ui);
    // Paints the game as it stands now.
    void paint(zx::Frame& frame) const;
    const zx::Frame& frame() const { return frame_; }

    // Panel units to the frame's pixels (column from the left edge, row from the top).
    static int column(double x) { return static_cast<int>((x + 320.0) / kUnitsPerPixel); }
    static int row(double y) { return static_cast<int>((200.0 - y) / kUnitsPerPixel); }

    UiNode* screen = nullptr;  // shows the frame
    UiNode* border = nullptr;  // the border round it: the whole panel
    ZXScript* game = nullptr;

  private:
    std::shared_ptr<Texture> picture_, borderPicture_;
    zx::Frame frame_{kWidth, kHeight};
    zx::Frame borderFrame_{1, 48};
};

}  // namespace tf
